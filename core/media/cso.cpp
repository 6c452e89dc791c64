/*
 * Serves reads at any byte position of a compressed image by turning the position into a block
 * number, finding that block through the index and inflating it. Opening reads the header first,
 * because the size of the index follows from it, and then the index, which comes straight after it
 * in the file. Reads share a cached compressed block, the inflater and a note of where the file
 * stands, so one image serves one reader at a time.
 */
#include "core/media/cso.h"

#include <algorithm>
#include <cstring>

#include "core/log.h"
#include "core/media/file_access.h"

namespace {

// The top bit of an index entry marks a block kept as it is; the other bits give its place.
constexpr uint32_t kEntryUncompressed = 0x80000000;
constexpr int32_t kNoBlock = -1;
constexpr int32_t kUnknownPosition = -1;

// Rounds down, so a partial block at the end is not counted and CsoRead stops before it.
uint32_t block_count(const cso_image& cso) { return cso.header.total_size / kCsoBlockSize; }

bool read_header(cso_image& cso) {
    cso_header& header = cso.header;
    if (!read_whole(cso.file.get(), &header, sizeof header)) return false;
    if (std::memcmp(header.magic, "CISO", sizeof header.magic) != 0) {
        CORE_LOG("cso: bad header\n");
        return false;
    }
    if (header.block_size != kCsoBlockSize) {
        CORE_LOG("cso: bad block size (%u)\n", header.block_size);
        return false;
    }
    return true;
}

bool read_index(cso_image& cso) {
    // The extra entry gives the end of the last block. Even the largest 32-bit size needs only
    // 2097152 entries, about 8 MB, so the byte count fits an int32_t.
    const uint32_t entries = block_count(cso) + 1;
    const auto bytes = static_cast<int32_t>(entries * sizeof(uint32_t));
    cso.index = allocate_zeroed<uint32_t>(entries);
    if (!cso.index) return false;
    CORE_LOG("allocated %i bytes for CSO struct\n", static_cast<int>(sizeof cso) + bytes);

    if (!read_whole(cso.file.get(), cso.index.get(), bytes)) {
        CORE_LOG("cso: premature EOF\n");
        return false;
    }
    cso.file_position = file_position(cso.file.get());
    return true;
}

// Where the index says a block starts, which may be far beyond the end of the file.
uint64_t block_start(const cso_image& cso, uint32_t block) {
    // A 31-bit value shifted by up to 31 fits in 64 bits. A larger shift gives an offset that
    // in_file refuses.
    if (cso.header.index_shift >= 32) return UINT64_MAX;
    return uint64_t{cso.index[block] & ~kEntryUncompressed} << cso.header.index_shift;
}

bool in_file(const cso_image& cso, uint64_t offset) {
    return offset <= static_cast<uint64_t>(cso.file_length);
}

bool read_stored(cso_image& cso, uint64_t start, uint8_t* buffer, uint32_t length) {
    if (!in_file(cso, start)) return false;
    // The cast loses nothing, since in_file has held `start` to a length that is itself an
    // int32_t.
    const auto offset = static_cast<int32_t>(start);
    const bool placed = offset == cso.file_position || seek_to(cso.file.get(), offset);
    const bool read = placed && std::fread(buffer, 1, length, cso.file.get()) == length;
    // After a short read the file stands at no known place, so the next read has to seek.
    cso.file_position = read ? static_cast<int32_t>(start + length) : kUnknownPosition;
    return read;
}

// Returns a zlib result.
int inflate_input(cso_image& cso, uint32_t length, uint8_t* destination) {
    Inflater& inflater = cso.inflater;
    inflateReset(&inflater);
    inflater.next_in = cso.input;
    inflater.avail_in = length;
    inflater.next_out = destination;
    inflater.avail_out = kCsoBlockSize;
    const int result = inflate(&inflater, Z_FINISH);
    if (result != Z_STREAM_END && result != Z_OK) return result;
    // A stream that ends early counts as damage, because a block must fill all 2048 bytes.
    return inflater.avail_out == 0 ? Z_OK : Z_DATA_ERROR;
}

bool read_block(cso_image& cso, int32_t block, uint8_t* destination) {
    const uint64_t start = block_start(cso, block);
    if (cso.index[block] & kEntryUncompressed) return read_stored(cso, start, destination, kCsoBlockSize);

    const uint64_t end = block_start(cso, block + 1);
    // The remainder is below 4096 whatever the index says, even when `end` lies before `start`, so
    // the read cannot overrun `input`.
    const uint32_t length = (end - start) % sizeof cso.input;
    // Two reads of 1024 bytes from one block fetch it from the file once, but inflate it twice.
    if (cso.cached_block != block) {
        // Forgotten before the read, because a failed one may leave `input` partly overwritten.
        cso.cached_block = kNoBlock;
        if (!in_file(cso, end) || !read_stored(cso, start, cso.input, length)) {
            CORE_LOG("cso: read failed @ %08x\n", static_cast<unsigned>(start));
            return false;
        }
        cso.cached_block = block;
    }
    const int result = inflate_input(cso, length, destination);
    if (result != Z_OK)
        CORE_LOG("cso: uncompress failed @ %08x with %i\n", static_cast<unsigned>(start), result);
    return result == Z_OK;
}

}  // namespace

std::unique_ptr<cso_image> CsoOpen(const char* path) {
    auto cso = allocate_record<cso_image>();
    if (!cso) return nullptr;
    cso->file = open_file(path, "rb");
    if (!cso->file) return nullptr;
    cso->file_length = measure_file(cso->file.get());
    cso->cached_block = kNoBlock;
    if (cso->file_length < 0 || !read_header(*cso) || !read_index(*cso) || !cso->inflater.init())
        return nullptr;
    return cso;
}

unsigned CsoRead(cso_image* cso, uint8_t* buffer, unsigned length) {
    unsigned total = 0;
    while (total < length && cso->position / kCsoBlockSize < block_count(*cso)) {
        const auto block = static_cast<int32_t>(cso->position / kCsoBlockSize);
        const uint32_t offset = cso->position % kCsoBlockSize;
        // From position 3000, a read of 4000 bytes takes 1096 from block 1, all 2048 of block 2
        // and 856 of block 3.
        const uint32_t count = std::min(length - total, kCsoBlockSize - offset);
        const bool whole = count == kCsoBlockSize;

        // A whole block is inflated straight into the caller's buffer, which has room for exactly
        // that much; a part goes through `block`.
        if (!read_block(*cso, block, whole ? buffer + total : cso->block)) break;
        if (!whole) std::memcpy(buffer + total, cso->block + offset, count);
        cso->position += count;
        total += count;
    }
    return total;
}
