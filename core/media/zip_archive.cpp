/*
 * Opens an archive from its back: the record at the end of the file gives the place and size of
 * the central directory, which is then loaded whole. ZipNextEntry walks that copy in memory
 * without touching the file, decoding one header at a time into the archive's single entry.
 * ZipSeekData takes such an entry and moves the archive's file to the member's data. The walk
 * position and the file position both live in the archive, so callers share them.
 */
#include "core/media/zip_archive.h"

#include <algorithm>
#include <cstring>

#include "core/media/file_access.h"
#include "core/words.h"

namespace {

// The end-of-central-directory record.
namespace end_record {
constexpr std::string_view kSignature = "PK\x05\x06";
constexpr int kThisDisk = 4;
constexpr int kDirectoryDisk = 6;
constexpr int kEntriesOnDisk = 8;
constexpr int kTotalEntries = 10;
constexpr int kDirectorySize = 12;
constexpr int kDirectoryOffset = 16;
// The fixed part of the record; its comment comes after these bytes.
constexpr int kSize = 22;
}  // namespace end_record

namespace directory_header {
// Offsets from the start of a header in the directory, whose numbers are little-endian.
constexpr int kVersionNeeded = 6;
constexpr int kHostNeeded = 7;
constexpr int kMethod = 10;
constexpr int kCompressedSize = 20;
constexpr int kUncompressedSize = 24;
constexpr int kNameLength = 28;
constexpr int kExtraLength = 30;
constexpr int kCommentLength = 32;
constexpr int kStartDisk = 34;
constexpr int kLocalHeaderOffset = 42;
constexpr uint32_t kSize = 46;
}  // namespace directory_header

namespace local_header {
constexpr int kNameLength = 26;
constexpr int kExtraLength = 28;
constexpr int kSize = 30;
}  // namespace local_header

constexpr int kSearchPiece = 1024;

// Leaves the file at its end, so each later step seeks before it reads.
bool open_and_measure(zip_archive& archive) {
    archive.file = open_file(archive.name.c_str(), "rb");
    if (!archive.file) return ZipRefuse(archive, "ERROR_FILESYSTEM: Opening for reading");
    if (!seek_to_end(archive.file.get())) return ZipRefuse(archive, "ERROR_FILESYSTEM: Seeking to end");
    archive.length = file_position(archive.file.get());
    if (archive.length < 0) return ZipRefuse(archive, "ERROR_FILESYSTEM: Get file size");
    if (archive.length == 0) return ZipRefuse(archive, "ERROR_CORRUPT: Empty file");
    return true;
}

// A comment of any length may follow the record, so it is looked for in a window at the end of the
// file that doubles until it is the whole file. A cut-off download has no record and can be larger
// than memory, so the window is read backwards in pieces.
bool read_end_record(zip_archive& archive, char (&record)[end_record::kSize]) {
    char piece[kSearchPiece];
    int64_t window = kSearchPiece;
    int32_t piece_end = archive.length;
    // With 5000 bytes and no record found, the first piece is 3976 to 5000. The window then
    // doubles to 2048 bytes, and the next pieces are 2973 to 3997 and 2952 to 2994, after which it
    // doubles again.
    while (true) {
        const auto window_start = static_cast<int32_t>(std::max<int64_t>(archive.length - window, 0));
        const int32_t start = std::max(piece_end - kSearchPiece, window_start);
        const int32_t size = piece_end - start;
        // Only a file shorter than the record ends here, since later pieces hold at least 22
        // bytes. The test also keeps the subtraction in the search below from wrapping.
        if (size < end_record::kSize) return false;
        if (!seek_to(archive.file.get(), start) || !read_whole(archive.file.get(), piece, size)) return false;

        // Searches from the back, so the last signature wins. The limit admits only those with a
        // full record's length left in the piece, so the copy stays inside it.
        const size_t found =
            std::string_view(piece, size).rfind(end_record::kSignature, size - sizeof record);
        if (found != std::string_view::npos) {
            std::memcpy(record, piece + found, sizeof record);
            return true;
        }
        if (start == 0) return false;
        // The window grows only when the piece just searched reached its start. It is 64 bits wide
        // because doubling can pass the largest int32_t.
        if (start == window_start) {
            window *= 2;
            std::printf("Retry reading of zip ecd for %d bytes\n", static_cast<int>(window));
        }
        // The next piece overlaps this one by 21 bytes, one fewer than the record. A record cut by
        // the boundary is therefore found whole, and no position is tried twice.
        piece_end = start + end_record::kSize - 1;
    }
}

bool read_directory(zip_archive& archive) {
    using namespace end_record;
    char record[kSize];
    if (!read_end_record(archive, record)) {
        return ZipRefuse(archive, "ERROR_CORRUPT: Reading ECD (end of central directory)");
    }

    archive.this_disk = load_le<uint16_t>(record + kThisDisk);
    const auto entries = load_le<uint16_t>(record + kTotalEntries);
    // The disk number need not be zero, but the whole directory must be on this disk. It is kept
    // because can_read compares a deflated member's disk with it.
    if (archive.this_disk != load_le<uint16_t>(record + kDirectoryDisk) ||
        entries != load_le<uint16_t>(record + kEntriesOnDisk) || entries == 0) {
        return ZipRefuse(archive, "ERROR_UNSUPPORTED: Cannot span disks");
    }

    if (!seek_to(archive.file.get(), load_le<uint32_t>(record + kDirectoryOffset))) {
        return ZipRefuse(archive, "ERROR_CORRUPT: Seeking to central directory");
    }
    archive.directory_size = load_le<uint32_t>(record + kDirectorySize);
    // The size comes from the file, so it is held to the file's length before that much memory is
    // asked for. A size of zero fails as well, because read_whole cannot deliver an item of no
    // bytes.
    if (archive.directory_size <= static_cast<uint32_t>(archive.length)) {
        archive.directory = allocate_zeroed<char>(archive.directory_size);
        if (!archive.directory) return false;
        if (read_whole(archive.file.get(), archive.directory.get(), archive.directory_size)) return true;
    }
    return ZipRefuse(archive, "ERROR_CORRUPT: Reading central directory");
}

bool seek_data(zip_archive& archive, const zip_entry& entry) {
    using namespace local_header;
    std::FILE* file = archive.file.get();
    // The offset can be any 32-bit value, so 64 bits keep the sum below from wrapping.
    const int64_t offset = entry.local_header_offset;
    char header[kSize];
    if (!seek_to(file, offset)) return ZipRefuse(archive, "ERROR_CORRUPT: Seeking to header");
    if (!read_whole(file, header, sizeof header)) return ZipRefuse(archive, "ERROR_CORRUPT: Reading header");

    // These lengths may differ from the directory's.
    const int skipped = load_le<uint16_t>(header + kNameLength) + load_le<uint16_t>(header + kExtraLength);
    // A seek beyond the end of the file can succeed, so success does not prove that there is data;
    // ZipOpenStream compares the position with the archive's length.
    if (!seek_to(file, offset + kSize + skipped)) {
        return ZipRefuse(archive, "ERROR_CORRUPT: Seeking to compressed data");
    }
    return true;
}

}  // namespace

bool ZipRefuse(const zip_archive& archive, const char* reason) {
    std::printf("%s: %s\n", archive.name.c_str(), reason);
    return false;
}

// The record starts zeroed, so the walk begins at the first header. The name is set first because
// failures print it.
std::unique_ptr<zip_archive> ZipOpen(const char* path) {
    auto archive = allocate_record<zip_archive>();
    if (!archive) return nullptr;
    archive->name = path;
    if (!open_and_measure(*archive) || !read_directory(*archive)) return nullptr;
    return archive;
}

const zip_entry* ZipNextEntry(zip_archive* archive) {
    using namespace directory_header;
    // The lengths in the last header can carry the position beyond the end, hence the test is not
    // for equality.
    if (archive->walk_position >= archive->directory_size) return nullptr;

    const char* header = archive->directory.get() + archive->walk_position;
    const uint32_t remaining = archive->directory_size - archive->walk_position;
    // The header's size is tested first, so that its fields can be read and the subtraction cannot
    // wrap. With 50 bytes left, a name may have at most 4. The position does not move on failure,
    // so further calls return null too.
    if (remaining < kSize || remaining - kSize < load_le<uint16_t>(header + kNameLength)) {
        ZipRefuse(*archive, "ERROR_CORRUPT: Invalid filename length in directory");
        return nullptr;
    }

    const std::string_view name(header + kSize, load_le<uint16_t>(header + kNameLength));
    // The name is cut at its first zero byte and still points into the directory, so it lasts as
    // long as the archive.
    archive->entry = {
        .version_needed = load_le<uint8_t>(header + kVersionNeeded),
        .host_needed = load_le<uint8_t>(header + kHostNeeded),
        .method = load_le<uint16_t>(header + kMethod),
        .compressed_size = load_le<uint32_t>(header + kCompressedSize),
        .uncompressed_size = load_le<uint32_t>(header + kUncompressedSize),
        .start_disk = load_le<uint16_t>(header + kStartDisk),
        .local_header_offset = load_le<uint32_t>(header + kLocalHeaderOffset),
        .name = name.substr(0, name.find('\0')),
    };
    // Counts the name's full length, not the cut one, or the walk would lose its place. A 9-byte
    // name with no extra field or comment moves it by 55.
    archive->walk_position += kSize + name.size() + load_le<uint16_t>(header + kExtraLength) +
                              load_le<uint16_t>(header + kCommentLength);
    return &archive->entry;
}

// ZipOpenStream takes the file position this leaves as the start of the data.
int ZipSeekData(zip_archive* archive, const zip_entry* entry) { return seek_data(*archive, *entry) ? 0 : -1; }
