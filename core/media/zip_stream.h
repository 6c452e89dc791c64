// Reads one stored or deflated member of a zip archive as a stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/media/inflater.h"
#include "core/media/zip_archive.h"

constexpr unsigned kZipPieceSize = 16384;

// Closed by its destructor, which must run before that of the archive whose file it borrows.
struct zip_member_stream {
    Inflater inflater;
    uint8_t input[kZipPieceSize];
    HeapArray<uint8_t> skipped;  // where forward seeks inflate to; allocated by the first
    std::FILE* file;
    int32_t data_start;
    bool stored;
    uint32_t size;
    uint32_t compressed_size;
    uint32_t compressed_left;
    int64_t position;
    int state;  // a zlib result: Z_OK, Z_STREAM_END, Z_ERRNO, Z_DATA_ERROR, or Z_BUF_ERROR when cut off
};

// One stream at a time for an archive. Null on failure.
std::unique_ptr<zip_member_stream> ZipOpenStream(zip_archive* archive, const zip_entry* entry);

// Returns the count delivered: 0 at the end, -1 when an error left nothing to deliver.
int ZipStreamRead(zip_member_stream* stream, void* buffer, unsigned length);

// SEEK_SET or SEEK_CUR. Returns the new position, or -1. Going back in deflated data means inflating it
// again from its start.
int ZipStreamSeek(zip_member_stream* stream, int offset, int whence);

inline int ZipStreamTell(zip_member_stream* stream) { return ZipStreamSeek(stream, 0, SEEK_CUR); }

// Also forgets any error. 0 on success.
int ZipStreamRewind(zip_member_stream* stream);

inline int ZipStreamError(const zip_member_stream* stream) { return stream ? stream->state : Z_STREAM_ERROR; }
