/*
 * Loads cartridge images from plain, interleaved, zipped and compressed files and checks the bytes
 * that end up in memory. The fixture opens a file made in memory, passes it to VexaCartLoad and
 * keeps the returned image, which holds compares in the 68000's byte order. Many files are loaded
 * both with and without a progress hook, and both ways must give the same result. Other tests make
 * files too short or allocations fail, or recognise a CD BIOS by its content.
 */
#include "core/media/cartridge.h"

#include <cstring>

#include "core/bus.h"
#include "core/cd/mcd_state.h"
#include "core/cpu/m68k/m68k.h"
#include "core/words.h"
#include "tests/core/media/media_fixture.h"
#include "tests/support/console.h"

namespace {

// While it is 0, only requests for no bytes at all are refused.
size_t refused_allocation;  // calloc fails for this size

}  // namespace

extern "C" void* __real_calloc(size_t count, size_t size);
// The linker's wrap option sends calls to calloc here and gives the real function the other name.
// Both need C linkage and must stay outside the unnamed namespace, or the linker could not match
// them.
extern "C" void* __wrap_calloc(size_t count, size_t size) {
    return count * size == refused_allocation ? nullptr : __real_calloc(count, size);
}

namespace {

constexpr uint32_t kPiece = 0x40000;
std::vector<int> progress;

struct Loader : MediaTest, Console {
    // The hook, the hardware flags and the refused size are global and would carry over into the
    // next test.
    ~Loader() override {
        VexaCartProgressHook = nullptr;
        VexaHardware = 0;
        refused_allocation = 0;
    }

    static void watch_progress(bool watch = true) {
        progress.clear();
        VexaCartProgressHook = nullptr;
        if (watch) VexaCartProgressHook = [](int percent) { progress.push_back(percent); };
    }

    bool load(const char* path, const Bytes& file) {
        const Media media = open(path, file);
        EXPECT_TRUE(media);
        uint8_t* loaded = nullptr;
        const int result = VexaCartLoad(media.get(), &loaded, &size);
        // Takes over the new image and frees the one before. After a failure loaded is still null,
        // so rom ends up empty and the next line ties the result to that.
        rom.reset(loaded);
        EXPECT_EQ(result, loaded ? 0 : 1);
        return result == 0;
    }

    // Whether the 68000 would see the image, and then zeros up to `end`.
    bool holds(Bytes image, size_t end) const {
        // Pads with zeros, or cuts off what lies beyond end. The end must be even, because the
        // loop below swaps bytes in pairs: the image is stored with the two bytes of each word
        // exchanged.
        image.resize(end);
        for (size_t i = 0; i < end; i += 2) std::swap(image[i], image[i + 1]);
        return std::memcmp(rom.get(), image.data(), end) == 0;
    }

    static Bytes bios(uint32_t boot_at, size_t length = kBiosSize) {
        Bytes file = varied_bytes(length);
        std::memcpy(&file[boot_at], "BOOT", 4);
        return file;
    }

    HeapArray<uint8_t> rom;
    unsigned size = 0;
};

TEST_F(Loader, GivesTheSameImageFromEveryKindOfFile) {
    const Bytes image = varied_bytes(2 * kPiece);
    const std::pair<const char*, Bytes> files[] = {
        {"raw.bin", image},
        {"interleaved.smd", interleaved_file(image)},
        {"stored.zip", zip_file({{"game.bin", image, ZipMember::kStored}})},
        {"deflated.zip", zip_file({{"game.smd", interleaved_file(image)}})},
        {"game.cso", cso_file(image)},
    };
    for (const auto& [path, file] : files) {
        for (const bool watched : {false, true}) {
            watch_progress(watched);
            ASSERT_TRUE(load(path, file)) << path;
            EXPECT_EQ(size, image.size()) << path;
            // The image must be followed by at least 64 KB of zeros.
            EXPECT_TRUE(holds(image, image.size() + 0x10000)) << path;
        }
    }
    EXPECT_EQ(VexaHardware, 0u);
}

TEST_F(Loader, PadsSmallImagesWithZerosToAWholeBank) {
    const Bytes odd = varied_bytes(1001);
    watch_progress();
    ASSERT_TRUE(load("odd.zip", zip_file({{"game.bin", odd}})));
    // The size is rounded up to a multiple of 4, from 1,001 to 1,004, while the zeros go on to the
    // end of the 64 KB bank.
    EXPECT_EQ(size, 1004u);
    EXPECT_TRUE(holds(odd, 0x10000));

    // The 512 bytes are taken as the header of an interleaved file, which leaves an image of size
    // 0 but is no failure.
    ASSERT_TRUE(load("header.smd", varied_bytes(512)));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(holds({}, 0x10000));
}

TEST_F(Loader, ReportsProgressAfterEachPiece) {
    watch_progress();
    ASSERT_TRUE(load("game.bin", Bytes(614400)));
    // Pieces of 262,144 bytes out of 614,400 give 42 and then 85 percent. The short last piece
    // gives 100, and the end of the load reports 100 once more.
    EXPECT_EQ(progress, (std::vector{42, 85, 100, 100}));
}

TEST_F(Loader, FailsOnAFileThatDeliversLessThanItsSize) {
    const Bytes image = varied_bytes(kPiece + 0x1000);
    const auto claiming = [](ZipMember member, uint32_t claimed) {
        // Changes only the size that the archive states; the packed data stays as it is.
        member.size = claimed;
        return zip_file({member});
    };
    ZipMember cut_off("game.bin", image);
    cut_off.packed.resize(cut_off.packed.size() - 12);  // fewer than the directory behind it could supply
    ZipMember damaged("game.bin", {});
    damaged.packed = {0x00, 0x02, 0x00, 0xfd, 0xff, 'h', 'i', 0x07};  // two bytes, then no valid block
    const Bytes cso = cso_file(part(image, 0, 0x2000));

    const std::pair<const char*, Bytes> files[] = {
        {"cut-off.zip", zip_file({cut_off})},
        {"damaged.zip", claiming(damaged, 8)},
        {"short.zip", claiming({"game.bin", image}, image.size() + 4)},
        {"ends-with-a-piece.zip", claiming({"game.bin", part(image, 0, kPiece)}, 2 * kPiece)},
        {"cut-off.cso", part(cso, 0, cso.size() - 1)},
    };
    for (const auto& [path, file] : files) {
        for (const bool watched : {false, true}) {
            watch_progress(watched);
            // The message has to come from this load, not from an earlier one.
            log.text.clear();
            EXPECT_FALSE(load(path, file)) << path;
            EXPECT_TRUE(log.contains(": read failed\n")) << path;
        }
    }
    EXPECT_FALSE(load("empty.bin", {}));
    EXPECT_FALSE(load("huge.zip", claiming(cut_off, UINT32_MAX)));
    EXPECT_EQ(VexaCartLoad(nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(size, 0u);
}

TEST_F(Loader, FailsWithoutAttachingTheCdWhenMemoryIsShort) {
    refused_allocation = 0x4000;
    EXPECT_FALSE(load("game.smd", interleaved_file(Bytes(0x8000))));
    refused_allocation = sizeof(mcd_state);
    EXPECT_FALSE(load("bios.bin", bios(0x124)));
    // The message names the 128 KB of the image, not the larger CD record whose allocation was
    // refused.
    EXPECT_TRUE(log.contains("out of memory (wanted 131072)\n"));
    EXPECT_EQ(VexaHardware, 0u);
}

TEST_F(Loader, RecognisesACdBios) {
    const struct {
        uint32_t boot_at, length;
        bool is_bios;
    } cases[] = {{0x124, kBiosSize, true},
                 {0x128, kBiosSize, true},
                 {0x120, kBiosSize, false},
                 {0x124, kBiosSize + 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boot_at);
        // A BIOS loaded in the case before leaves the CD attached, which would decide this case in
        // advance.
        VexaHardware = 0;
        const Bytes file = bios(c.boot_at, c.length);
        ASSERT_TRUE(load("bios.bin", file));
        EXPECT_EQ(cd_attached(), c.is_bios);
        // A BIOS gets memory for the whole CD record, with zeros after the image.
        EXPECT_TRUE(holds(file, c.is_bios ? sizeof(mcd_state) : c.length));
    }
}

TEST_F(Loader, OnlyTheFirst128KbOfABiosReachTheCdRecord) {
    // The CD is attached beforehand, so these files are treated as a BIOS without having to
    // contain the BOOT mark.
    VexaHardware = kHardwareCd;
    const Bytes longest = varied_bytes(0x123308);
    const Bytes kept = part(longest, 0, kBiosSize);
    for (const Bytes& file : {longest, interleaved_file(kept), interleaved_file(part(longest, 0, kPiece))}) {
        ASSERT_TRUE(load("bios.bin", file));
        EXPECT_EQ(size, kept.size());
        EXPECT_TRUE(holds(kept, sizeof(mcd_state)));
    }
    // One byte more than the longest file is refused, and the CD stays attached.
    EXPECT_FALSE(load("bios.bin", Bytes(longest.size() + 1)));
    EXPECT_TRUE(cd_attached());
}

TEST_F(Loader, AnInsertedProgramThatRunsOffItsEndStopsThere) {
    constexpr uint16_t kNop = 0x4e71;
    // The three sizes lie below one 64 KB bank, exactly on it and well above it.
    for (const uint32_t end : {0x8000, 0x10000, 0x80000}) {
        Cartridge cartridge(end);
        cartridge.title("SOME GAME").program({op::jump(end - 2)}).words(end - 2, {kNop});
        ASSERT_TRUE(load("game.bin", cartridge.file()));
        ASSERT_EQ(VexaCartInsert(rom.get(), size), 0);
        run_frames(1);
        // The nop is the last word of the image. The frame goes on long after it, so pc can equal
        // end only if the CPU is held there.
        EXPECT_EQ(VexaCpu.pc, end);
    }

    // Only as many characters as the argument has are compared, so an empty one matches any title;
    // upper and lower case differ.
    EXPECT_EQ(VexaRomTitleCompare(""), 0);
    EXPECT_EQ(VexaRomTitleCompare("SOME G"), 0);
    EXPECT_EQ(VexaRomTitleCompare("SOME GAMe"), 1);
    EXPECT_EQ(VexaCartInsert(nullptr, 0), 1);
}

}  // namespace
