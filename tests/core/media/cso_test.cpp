/*
 * Builds damaged copies of one good CSO image and checks how much of each can still be read. Every
 * test gets its own image of six blocks, and the helpers return altered copies, so no case affects
 * the next. A bad header or a short index must stop the open, while other damage shows only once a
 * read gets to it.
 */
#include <unistd.h>

#include "core/words.h"
#include "tests/core/media/media_fixture.h"

namespace {

constexpr unsigned kBlock = 2048;

// Blocks 0, 1, 4 and 5 are deflated, 2 and 3 stored.
struct Cso : MediaTest {
    // The type of value decides how many bytes change: 'Z' replaces one, 4096 four. The one-byte
    // shift is therefore given as uint8_t, as an int would overwrite its neighbours too.
    template <typename Field>
    Bytes with_field(size_t offset, Field value) const {
        Bytes changed = file;
        store_le(&changed[offset], value);
        return changed;
    }

    static size_t entry(unsigned block) { return kCsoIndexOffset + 4 * block; }
    // Drops the top bit, which flags a stored block and is no part of the position. Six blocks
    // have seven entries, so start_of(6) is the end of block 5.
    uint32_t start_of(unsigned block) const { return load_le<uint32_t>(&file[entry(block)]) & INT32_MAX; }

    Bytes with_block(unsigned block, const Bytes& stored) const {
        Bytes changed = file;
        std::copy(stored.begin(), stored.end(), &changed[start_of(block)]);
        return changed;
    }

    const Bytes image = varied_bytes(6 * kBlock);
    const Bytes file = cso_file(image);
};

TEST_F(Cso, RefusesABadHeaderOrIndex) {
    const struct {
        Bytes file;
        const char* logged;
    } cases[] = {
        {part(file, 0, 23), ""},
        {with_field(0, 'Z'), "cso: bad header\n"},
        {with_field(16, 4096), "cso: bad block size (4096)\n"},
        {part(file, 0, entry(6)), "cso: premature EOF\n"},
        {with_field(8, UINT32_MAX), "cso: premature EOF\n"},
    };
    for (const auto& c : cases) {
        log.text.clear();
        EXPECT_FALSE(open("a.cso", c.file)) << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

TEST_F(Cso, AReadStopsAtTheFirstDamagedBlock) {
    constexpr size_t kShift = 21;
    // good_blocks counts the blocks ahead of the damage. Entry 3 also marks the end of block 2,
    // yet that block still reads, because a stored block needs only its start.
    const struct {
        const char* name;
        Bytes file;
        unsigned good_blocks;
        const char* logged;
    } cases[] = {
        {"not deflate data", with_block(1, {0x07}), 1, "uncompress failed"},
        {"inflates short", with_block(1, deflate_bytes(Bytes(kBlock - 1))), 1, "uncompress failed"},
        {"inflates long", with_block(1, deflate_bytes(Bytes(kBlock + 1))), 1, "uncompress failed"},
        {"cut off", part(file, 0, file.size() - 1), 5, "read failed"},
        {"stored block cut off", part(file, 0, start_of(4) - 1), 3, ""},
        {"stored block outside", with_field(entry(3), UINT32_MAX), 3, ""},
        {"end outside by a multiple of 4096", with_field(entry(6), start_of(6) + 0x10000), 5, "read failed"},
        {"shift that wraps 32 bits", with_field<uint8_t>(kShift, 32), 0, "read failed"},
        {"shift that leads outside", with_field<uint8_t>(kShift, 31), 0, "read failed"},
        {"size that ends inside a block", with_field<uint32_t>(8, 5 * kBlock + 100), 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.text.clear();
        const Media media = open("a.cso", c.file);
        ASSERT_TRUE(media);
        EXPECT_EQ(read(media, image.size()), part(image, 0, c.good_blocks * kBlock));
        // The position moves by what was delivered, not by what was asked for.
        EXPECT_EQ(seek(media, 0, SEEK_CUR), static_cast<int>(c.good_blocks * kBlock));
        EXPECT_EQ(read(media, 1), Bytes());
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(Cso, AFailedReadDoesNotSpoilTheCachedBlock) {
    const Media media = open("a.cso", file);
    EXPECT_EQ(read(media, 10), part(image, 0, 10));
    // Takes the last byte of block 5 away while the file is open and block 0 has already been
    // read.
    ASSERT_EQ(truncate("a.cso", start_of(6) - 1), 0);

    seek(media, 5 * kBlock);
    EXPECT_EQ(read(media, 10), Bytes());
    seek(media, 0);
    EXPECT_EQ(read(media, kBlock), part(image, 0, kBlock));
}

TEST_F(Cso, SeeksAnywhere) {
    const Media media = open("a.cso", file);
    // SEEK_END counts backwards from the end: 12288 - 100 = 12188, which leaves 100 of the 200
    // bytes asked for.
    EXPECT_EQ(seek(media, 100, SEEK_END), static_cast<int>(image.size() - 100));
    EXPECT_EQ(read(media, 200), part(image, image.size() - 100, 100));
    seek(media, -5);
    EXPECT_EQ(read(media, 10), Bytes());
}

}  // namespace
