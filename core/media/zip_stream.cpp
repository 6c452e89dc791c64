/*
 * Reads one archive member as a stream, either copied as stored or inflated. ZipOpenStream checks
 * the entry, notes where its data starts and prepares the inflater; after that, each read carries
 * on from where the archive's file stands. A state in the stream, holding a zlib code, tells reads
 * and seeks whether they may go on. Stored data can be sought directly, while deflated data is
 * reached by reading up to the target, after a rewind if it lies behind.
 */
#include "core/media/zip_stream.h"

#include <algorithm>

#include "core/media/file_access.h"

namespace {

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint8_t kNewestVersion = 20;
constexpr int32_t kShortestData = 2;  // an empty deflate stream

bool can_read(const zip_archive& archive, const zip_entry& entry) {
    const auto refuse = [&archive](const char* reason) { return ZipRefuse(archive, reason); };
    // A stored member is judged by its sizes alone. They must agree because read_stored takes the
    // uncompressed size as the end of the data.
    if (entry.method == kMethodStored) {
        return entry.compressed_size == entry.uncompressed_size ||
               refuse("ERROR_CORRUPT: Wrong uncompressed size in store compression");
    }
    if (entry.method != kMethodDeflated) return refuse("ERROR_UNSUPPORTED: Compression method unsupported");
    if (entry.version_needed > kNewestVersion) return refuse("ERROR_UNSUPPORTED: Version too new");
    if (entry.host_needed != 0) return refuse("ERROR_UNSUPPORTED: OS not supported");
    if (entry.start_disk != archive.this_disk) return refuse("ERROR_UNSUPPORTED: Cannot span disks");
    return true;
}

// Other codes do not count as failure. When the input runs out early, inflate gives Z_BUF_ERROR,
// so reads then return 0 and not -1.
bool failed(const zip_member_stream& stream) {
    return stream.state == Z_ERRNO || stream.state == Z_DATA_ERROR;
}

unsigned read_from_file(zip_member_stream& stream, void* buffer, unsigned length) {
    const size_t count = std::fread(buffer, 1, length, stream.file);
    // A short count at the end of the file is no error; only the file's error flag makes it one.
    if (count < length && std::ferror(stream.file)) stream.state = Z_ERRNO;
    return count;
}

unsigned read_stored(zip_member_stream& stream, void* buffer, unsigned length) {
    // A seek may have gone beyond the end, which would make this negative. With size 100 and
    // position 60, a request for 50 bytes reads 40 and marks the end.
    const int64_t left = std::max<int64_t>(stream.size - stream.position, 0);
    const unsigned count = read_from_file(stream, buffer, std::min<int64_t>(length, left));
    if (count == left) stream.state = Z_STREAM_END;
    return count;
}

// Input ends with the member: what follows a cut-off one could well inflate to the missing length.
void refill(zip_member_stream& stream) {
    const unsigned count =
        read_from_file(stream, stream.input, std::min(kZipPieceSize, stream.compressed_left));
    // Takes off what was really read, so a short read does not lose count of the input.
    stream.compressed_left -= count;
    stream.inflater.next_in = stream.input;
    stream.inflater.avail_in = count;
}

unsigned read_deflated(zip_member_stream& stream, void* buffer, unsigned length) {
    Inflater& inflater = stream.inflater;
    inflater.next_out = static_cast<uint8_t*>(buffer);
    inflater.avail_out = length;
    while (inflater.avail_out > 0) {
        if (inflater.avail_in == 0) refill(stream);
        // After a file error inflate is skipped, since its result would replace Z_ERRNO. The loop
        // then stops, and what was already inflated is still returned.
        if (!failed(stream)) stream.state = inflate(&inflater, Z_NO_FLUSH);
        if (stream.state != Z_OK) break;
    }
    return length - inflater.avail_out;
}

bool seek_stored(zip_member_stream& stream, int64_t target) {
    // The target is not compared with the size: a position beyond the end is accepted, and reads
    // there return 0.
    if (!seek_to(stream.file, stream.data_start + target)) return false;
    stream.state = Z_OK;
    stream.position = target;
    return true;
}

bool seek_deflated(zip_member_stream& stream, int64_t target) {
    // Going from 5000 back to 3000 starts over and inflates 3000 bytes.
    if (target < stream.position && ZipStreamRewind(&stream) != 0) return false;
    while (stream.position < target) {
        // Allocated at the first skip and kept for later ones; what lands in it is never used.
        if (!stream.skipped) stream.skipped = allocate_zeroed<uint8_t>(kZipPieceSize);
        const unsigned piece = std::min<int64_t>(target - stream.position, kZipPieceSize);
        // ZipStreamRead moves the position, so a short read just goes round again. A target beyond
        // the end fails here with the stream left where the data stopped.
        if (!stream.skipped || ZipStreamRead(&stream, stream.skipped.get(), piece) <= 0) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<zip_member_stream> ZipOpenStream(zip_archive* archive, const zip_entry* entry) {
    // Null arguments are refused quietly, so a caller may pass on the result of a search that
    // found nothing.
    if (!archive || !entry || !can_read(*archive, *entry) || ZipSeekData(archive, entry) != 0) return nullptr;
    const int32_t data_start = file_position(archive->file.get());
    // The difference is negative when the headers point beyond the file, and that is refused too.
    if (data_start < 0 || archive->length - data_start < kShortestData) return nullptr;

    auto stream = allocate_record<zip_member_stream>();
    if (!stream || !stream->inflater.init()) return nullptr;
    // The file is borrowed, so the archive must outlive the stream. Reads do not seek first, so
    // anything else that moves the file, such as ZipSeekData, upsets them.
    stream->file = archive->file.get();
    stream->data_start = data_start;
    stream->stored = entry->method == kMethodStored;
    stream->size = entry->uncompressed_size;
    stream->compressed_size = entry->compressed_size;
    stream->compressed_left = entry->compressed_size;
    return stream;
}

int ZipStreamRead(zip_member_stream* stream, void* buffer, unsigned length) {
    // A failure lasts until ZipStreamRewind clears the state, because seeks are refused as well.
    if (failed(*stream)) return -1;
    if (stream->state == Z_STREAM_END || length == 0) return 0;

    const unsigned count =
        stream->stored ? read_stored(*stream, buffer, length) : read_deflated(*stream, buffer, length);
    stream->position += count;
    // Bytes delivered before a failure are returned first; the next call gives -1.
    return count == 0 && failed(*stream) ? -1 : static_cast<int>(count);
}

int ZipStreamSeek(zip_member_stream* stream, int offset, int whence) {
    if (whence == SEEK_END || failed(*stream)) return -1;
    const int64_t target = whence == SEEK_CUR ? stream->position + offset : offset;
    // The new position is returned as an int, so it has to fit one.
    if (target < 0 || target > INT32_MAX) return -1;

    const bool reached = stream->stored ? seek_stored(*stream, target) : seek_deflated(*stream, target);
    return reached ? static_cast<int>(target) : -1;
}

int ZipStreamRewind(zip_member_stream* stream) {
    stream->state = Z_OK;
    stream->position = 0;
    stream->compressed_left = stream->compressed_size;
    // Drops input left from the old position, so that the next read refills from the start of the
    // data.
    stream->inflater.avail_in = 0;
    inflateReset(&stream->inflater);
    // Seeking does not clear the file's error flag, and one left set would turn a later short read
    // into a failure.
    std::clearerr(stream->file);
    return seek_to(stream->file, stream->data_start) ? 0 : -1;
}
