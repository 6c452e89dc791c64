/*
 * Builds archives and disc images in memory, byte by byte, with little-endian fields. Contents are
 * deflated or kept as they are, and the headers are derived from the packed result. Offsets are
 * read off the growing file, so each must be taken at the moment when the thing it points to is
 * about to be appended.
 */
#include "tests/support/media_files.h"

#include <zlib.h>

#include <random>
#include <utility>

#include "core/words.h"

namespace {

void append(Bytes& file, const auto& bytes) { file.insert(file.end(), bytes.begin(), bytes.end()); }

// Low byte first; append32 builds on this by sending its low half first, so 0x04034b50 becomes 50
// 4b 03 04.
void append16(Bytes& file, uint16_t value) {
    file.push_back(value & 0xff);
    file.push_back(value >> 8);
}

void append32(Bytes& file, uint32_t value) {
    append16(file, value & 0xffff);
    append16(file, value >> 16);
}

// The fields that a member's two headers share, up to the length of its name.
void append_description(Bytes& file, const ZipMember& member) {
    append16(file, member.version_needed);
    append16(file, 0);  // flags
    append16(file, member.method);
    append32(file, 0);  // time and date
    append32(file, member.crc);
    append32(file, member.packed.size());
    append32(file, member.size);
    append16(file, member.name.size());
}

void append_directory_header(Bytes& directory, const ZipMember& member, uint32_t offset) {
    append32(directory, 0x02014b50);
    // The directory has two version fields, for the maker and for the reader; both get the same
    // value, this one here and the other from append_description.
    append16(directory, member.version_needed);
    append_description(directory, member);
    append32(directory, 0);  // lengths of the extra field and the comment
    append16(directory, member.disk);
    append(directory, Bytes(6));  // attributes
    append32(directory, offset);
    append(directory, member.name);
}

}  // namespace

Bytes varied_bytes(size_t size) {
    constexpr size_t kStretch = 0x1000;
    std::minstd_rand random;
    Bytes bytes(size);
    // Stretches are 4096 bytes long. Byte 100 lies in an even one and is 100 % 7 + 100 / 64 = 3;
    // byte 5000 lies in an odd one and is random. The generator keeps its default seed, so each
    // call with the same size gives the same bytes.
    for (size_t i = 0; i < size; ++i) bytes[i] = i / kStretch % 2 ? random() >> 8 : i % 7 + i / 64;
    return bytes;
}

Bytes deflate_bytes(const Bytes& data) {
    constexpr int kWrapperHead = 2, kWrapperTail = 4;
    uLongf size = compressBound(data.size());
    Bytes wrapped(size);
    // size goes in as the room available and comes back as the length used.
    compress2(wrapped.data(), &size, data.data(), data.size(), Z_BEST_SPEED);
    // zlib puts two bytes before the deflate data and a four-byte checksum after it; both are cut
    // off.
    return {wrapped.data() + kWrapperHead, wrapped.data() + size - kWrapperTail};
}

// Both size and crc describe the unpacked contents. The initialisers test packing because method
// is declared after packed and has no value yet at that point.
ZipMember::ZipMember(std::string member_name, const Bytes& contents, uint16_t packing)
    : name(std::move(member_name)),
      packed(packing == kDeflated ? deflate_bytes(contents) : contents),
      size(contents.size()),
      crc(crc32(0, contents.data(), contents.size())),
      method(packing) {}

Bytes zip_file(const std::vector<ZipMember>& members, const std::string& comment) {
    Bytes file, directory;
    for (const ZipMember& member : members) {
        // The offset is the file's length before the local header goes in, so this must come
        // first.
        append_directory_header(directory, member, file.size());
        append32(file, 0x04034b50);
        append_description(file, member);
        append16(file, member.local_extra.size());
        append(file, member.name);
        append(file, member.local_extra);
        append(file, member.packed);
    }
    const uint32_t directory_offset = file.size();
    append(file, directory);

    append32(file, 0x06054b50);
    append32(file, 0);  // disk numbers
    // The number of members on this disk, then the number on all disks.
    append16(file, members.size());
    append16(file, members.size());
    append32(file, directory.size());
    append32(file, directory_offset);
    append16(file, comment.size());
    append(file, comment);
    return file;
}

Bytes cso_file(const Bytes& image, uint8_t index_shift) {
    constexpr uint32_t kBlock = 2048;
    constexpr uint32_t kUncompressed = 0x80000000;
    const size_t blocks = image.size() / kBlock;

    Bytes file = {'C', 'I', 'S', 'O'};
    append32(file, kCsoIndexOffset);
    append32(file, image.size());
    // The upper half of the 64-bit image size.
    append32(file, 0);
    append32(file, kBlock);
    append(file, Bytes{1, index_shift, 0, 0});
    // One entry for each block and one for the end, zero until start_block fills them in.
    append(file, Bytes(4 * (blocks + 1)));

    const auto start_block = [&](size_t number, uint32_t flag) {
        while (file.size() % (1u << index_shift)) file.push_back(0);
        // With a shift of 2, a file of 0x1235 bytes is padded to 0x1238 and the entry becomes
        // 0x48e. The flag takes the top bit, which the shifted offset must leave free.
        store_le<uint32_t>(&file[kCsoIndexOffset + 4 * number], file.size() >> index_shift | flag);
    };
    for (size_t number = 0; number < blocks; ++number) {
        const Bytes block(&image[number * kBlock], &image[number * kBlock] + kBlock);
        const Bytes deflated = deflate_bytes(block);
        const bool shrinks = deflated.size() < kBlock;
        start_block(number, shrinks ? 0 : kUncompressed);
        append(file, shrinks ? deflated : block);
    }
    // The last entry marks where the data ends, which gives the last block its length.
    start_block(blocks, 0);
    return file;
}

Bytes interleaved_file(const Bytes& image) {
    constexpr size_t kBlock = 0x4000;
    // A head of 512 zero bytes comes before the first block.
    Bytes file(512);
    for (size_t start = 0; start < image.size(); start += kBlock) {
        // Each block becomes its odd bytes, then its even ones: 0 1 2 3 turns into 1 3 and, 0x2000
        // bytes further on, 0 2.
        for (size_t i = 1; i < kBlock; i += 2) file.push_back(image[start + i]);
        for (size_t i = 0; i < kBlock; i += 2) file.push_back(image[start + i]);
    }
    return file;
}
