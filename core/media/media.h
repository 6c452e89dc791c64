// One handle for reading an image, whether it is a plain file, a member of a zip archive or a CSO.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/owners.h"

struct zip_archive;
struct zip_member_stream;
struct cso_image;

constexpr uint32_t kMediaPlain = 0;
constexpr uint32_t kMediaZip = 1;
constexpr uint32_t kMediaCso = 2;

// Callers read `size` and `kind`; the rest is the source of the data, by kind.
struct media_handle {
    uint32_t size;  // uncompressed, as the file claims it
    uint32_t kind;
    File plain;
    std::unique_ptr<zip_archive> archive;
    std::unique_ptr<zip_member_stream> member;
    std::unique_ptr<cso_image> cso;
};

// Chooses the kind by the end of the path. Null when the image cannot be opened.
media_handle* VexaMediaOpen(const char* path);

// Returns the count delivered: 0 at the end, -1 for a zip member that fails before its first byte.
// A zip member whose read met the end of its data, or damage, starts again from its beginning.
int VexaMediaRead(void* buffer, unsigned length, media_handle* media);

// `whence` is SEEK_SET or SEEK_CUR. Returns the new position, or -1.
int VexaMediaSeek(media_handle* media, int offset, int whence);

// 0, or -1 for a null handle or one of unknown kind.
int VexaMediaClose(media_handle* media);

struct MediaCloser {
    void operator()(media_handle* media) const { VexaMediaClose(media); }
};
using Media = std::unique_ptr<media_handle, MediaCloser>;
