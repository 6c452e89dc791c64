/*
 * Puts three sources of data behind one handle and sends each call to the source that the handle's
 * kind names. Opening picks the source from the end of the path, then fills in kind and size, and
 * hands the handle out only if all of that worked. The position belongs to the source, so reads
 * and seeks on one handle affect each other. A zip member reads through its archive's file, so the
 * handle keeps both.
 */
#include "core/media/media.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/machine.h"
#include "core/media/cso.h"
#include "core/media/file_access.h"
#include "core/media/zip_stream.h"

namespace {

constexpr uint32_t kLargeMember = 0x20000;  // taken for an image whatever its name
constexpr int kSlowSeek = 0x600000;         // enough inflating to keep the player waiting

// The dot is not required.
bool has_extension(std::string_view name, const char* extension) {
    constexpr size_t kLength = 3;
    constexpr size_t kShortestName = 5;
    // Five characters are the least that hold a letter, a dot and the extension: "a.bin" matches
    // and ".bin" does not. The length test also keeps the index from going below zero.
    return name.size() >= kShortestName && strncasecmp(&name[name.size() - kLength], extension, kLength) == 0;
}

bool looks_like_image(const zip_entry& entry) {
    constexpr const char* kExtensions[] = {"bin", "gen", "smd", "iso"};
    const auto matches = [&entry](const char* extension) { return has_extension(entry.name, extension); };
    return entry.uncompressed_size >= kLargeMember || std::ranges::any_of(kExtensions, matches);
}

bool open_member(media_handle& media) {
    // The first member that fits is the one opened; if it cannot be read, no later one is tried.
    // When none fits, `entry` is null and ZipOpenStream refuses it.
    const zip_entry* entry = ZipNextEntry(media.archive.get());
    while (entry && !looks_like_image(*entry)) entry = ZipNextEntry(media.archive.get());
    media.member = ZipOpenStream(media.archive.get(), entry);
    if (!media.member) return false;
    media.kind = kMediaZip;
    // `entry` points into the archive and is good only until the next ZipNextEntry, so the size is
    // copied.
    media.size = entry->uncompressed_size;
    return true;
}

bool open_cso(media_handle& media, const char* path) {
    media.cso = CsoOpen(path);
    if (!media.cso) return false;
    media.kind = kMediaCso;
    media.size = media.cso->header.total_size;
    return true;
}

bool open_plain(media_handle& media, const char* path) {
    media.plain = open_file(path, "rb");
    if (!media.plain) return false;
    // Must come before the stream is used for anything else, measuring included.
    std::setvbuf(media.plain.get(), nullptr, _IONBF, 0);
    const int32_t length = measure_file(media.plain.get());
    media.kind = kMediaPlain;
    // A failed measurement stores a meaningless size here, but the false result makes
    // VexaMediaOpen discard the handle.
    media.size = length;
    return length >= 0;
}

bool open_by_extension(media_handle& media, const char* path) {
    if (has_extension(path, "cso")) return open_cso(media, path);
    if (has_extension(path, "zip")) media.archive = ZipOpen(path);
    // A ".zip" that does not open as an archive is read as a plain file. One that opens but has no
    // usable member fails instead.
    return media.archive ? open_member(media) : open_plain(media, path);
}

int read_member(zip_member_stream* member, void* buffer, unsigned length) {
    const int count = ZipStreamRead(member, buffer, length);
    const int state = ZipStreamError(member);
    // Left as it is, the stream would refuse the next seek.
    if (count > 0 && (state == Z_STREAM_END || state == Z_DATA_ERROR)) ZipStreamRewind(member);
    return count;
}

int seek_member(zip_member_stream* member, int offset, int whence) {
    if (VexaMessageHook && offset > kSlowSeek) {
        // A deflated member can only go forward, so a step back costs inflating from the start:
        // going from 0x800000 to 0x700000 inflates 0x700000 bytes. That is why a negative distance
        // also brings the message.
        const int64_t distance = int64_t{offset} - ZipStreamTell(member);
        if (distance < 0 || distance > kSlowSeek) VexaMessageHook("Decompressing data...");
    }
    return ZipStreamSeek(member, offset, whence);
}

// The position needs no check here, because CsoRead delivers nothing from beyond the last whole
// block.
int seek_cso(cso_image& cso, int offset, int whence) {
    if (whence == SEEK_SET) cso.position = offset;
    if (whence == SEEK_CUR) cso.position += offset;
    if (whence == SEEK_END) cso.position = cso.header.total_size - offset;
    return static_cast<int>(cso.position);
}

int seek_plain(std::FILE* file, int offset, int whence) {
    std::fseek(file, offset, whence);
    // Reports where the file really stands, which a caller can compare with the position it
    // wanted.
    return file_position(file);
}

}  // namespace

media_handle* VexaMediaOpen(const char* path) {
    auto media = allocate_record<media_handle>();
    // On failure the unique_ptr still owns the handle and closes whatever had been opened.
    return path && media && open_by_extension(*media, path) ? media.release() : nullptr;
}

int VexaMediaRead(void* buffer, unsigned length, media_handle* media) {
    // Keeps the count within the int that is returned.
    length = std::min<unsigned>(length, INT_MAX);
    switch (media->kind) {
        case kMediaPlain: return static_cast<int>(std::fread(buffer, 1, length, media->plain.get()));
        case kMediaZip: return read_member(media->member.get(), buffer, length);
        case kMediaCso:
            return static_cast<int>(CsoRead(media->cso.get(), static_cast<uint8_t*>(buffer), length));
        default: return 0;
    }
}

int VexaMediaSeek(media_handle* media, int offset, int whence) {
    switch (media->kind) {
        case kMediaPlain: return seek_plain(media->plain.get(), offset, whence);
        case kMediaZip: return seek_member(media->member.get(), offset, whence);
        case kMediaCso: return seek_cso(*media->cso, offset, whence);
        default: return -1;
    }
}

int VexaMediaClose(media_handle* media) {
    // The kind has to be read before the handle is deleted.
    const bool known = media && media->kind <= kMediaCso;
    delete media;
    return known ? 0 : -1;
}
