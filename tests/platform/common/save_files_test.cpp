/*
 * Saves and loads the state of a running game through saveLoad, whose first argument is 1 to load
 * and 0 to save. The tests then look at the files, the notice and the machine's memory. They
 * change Vexa.ram around these calls, which tells a loaded state from one left alone. Failures are
 * forced with a missing file, a full disk and files that are cut or altered.
 */
#include "platform/common/save_files.h"

#include <algorithm>
#include <numeric>

#include "platform/common/config.h"
#include "platform/common/notice.h"
#include "tests/platform/common/full_disk.h"
#include "tests/platform/common/game_test.h"

namespace {

class States : public GameTest {
protected:
    // The game's path decides the names of its states: "roms/Game.gen" leads to "mds/Game.mds".
    States() { start(Cartridge(), "roms/Game.gen"); }

    static void use_gzip(bool on) {
        currentConfig.frontOptions &= ~kFrontGzipStates;
        if (on) currentConfig.frontOptions |= kFrontGzipStates;
    }
};

TEST_F(States, ComeBackFromPlainAndGzipFiles) {
    const struct {
        bool gzip;
        int slot;
        const char* name;
        Bytes start;
    } cases[] = {
        {false, 0, "mds/Game.mds", {'V', 'e', 'x', 'a'}},
        {true, 3, "mds/Game.3.mds.gz", {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2}},  // the 2 says "best compression"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        use_gzip(c.gzip);
        stateSlot = c.slot;
        // The cases use different slots, so the file of the first cannot serve the second.
        EXPECT_EQ(saveLoad(1, 0), -1);
        EXPECT_STREQ(noticeText, "LOAD FAILED (missing file)");

        Vexa.ram[5] = 0x1234;
        EXPECT_EQ(saveLoad(0, 0), 0);
        EXPECT_STREQ(noticeText, "GAME SAVED   ");
        Bytes file = read_file(c.name);
        file.resize(c.start.size());
        EXPECT_EQ(file, c.start);

        // Wipes the word, so that 0x1234 can only come back from the file.
        Vexa.ram[5] = 0;
        EXPECT_EQ(saveLoad(1, 0), 0);
        EXPECT_STREQ(noticeText, "GAME LOADED  ");
        EXPECT_EQ(Vexa.ram[5], 0x1234);
    }
}

TEST_F(States, AreLookedForInFourPlacesWithGzipOn) {
    EXPECT_FALSE(emu_SlotUsed(2));
    // The files written earlier stay in place, so the loop also fixes the order of preference:
    // each name wins over those before it. Saving uses the last name throughout.
    for (const char* name : {"Game.2.mds", "mds/Game.2.mds", "Game.2.mds.gz", "mds/Game.2.mds.gz"}) {
        // An empty file is enough, as only its existence counts here.
        write_text(name, "");
        EXPECT_STREQ(emu_SaveFileName(1, 0, 2), name);
        EXPECT_STREQ(emu_SaveFileName(0, 0, 2), "mds/Game.2.mds.gz");
        EXPECT_TRUE(emu_SlotUsed(2));
    }
    // The compressed files still exist but are passed over once gzip is off.
    use_gzip(false);
    EXPECT_STREQ(emu_SaveFileName(1, 0, 2), "mds/Game.2.mds");
}

TEST_F(States, AFullDiskKeepsThePreviousState) {
    for (const bool gzip : {false, true}) {
        use_gzip(gzip);
        ASSERT_EQ(saveLoad(0, 0), 0);
        const std::string name = emu_SaveFileName(0, 0, 0);
        const Bytes previous = read_file(name);
        // Makes the new state differ from the stored one, so that a replaced file would be
        // noticed.
        Vexa.ram[0] += 0x1234;
        // In the second case only the close finds out.
        for (const size_t room : {size_t{10}, previous.size() - 8}) {
            EXPECT_EQ(on_full_disk(room, [] { return saveLoad(0, 0); }), -1);
            EXPECT_STREQ(noticeText, "SAVE FAILED  ");
            EXPECT_EQ(read_file(name), previous);
        }
    }
}

TEST_F(States, AGzipFileThatBreaksOffAnywhereIsRefused) {
    ASSERT_EQ(saveLoad(0, 0), 0);
    Bytes file = read_file("mds/Game.mds.gz");
    // Changed after the save, so a refused load that had written part of the state to the machine
    // would show.
    Vexa.ram[5] = 0x1234;
    // A gzip file ends with a trailer of 8 bytes. Four more bytes also take away the end of the
    // compressed data, so a file that lacks nothing but its trailer is not tried.
    constexpr size_t kTrailerAndEndCode = 12;
    for (file.resize(file.size() - kTrailerAndEndCode); file.size() > 20; file.resize(file.size() - 7)) {
        write_file("mds/Game.mds.gz", file);
        ASSERT_EQ(saveLoad(1, 0), -1) << file.size();
    }
    EXPECT_STREQ(noticeText, "LOAD FAILED  ");
    EXPECT_EQ(Vexa.ram[5], 0x1234);
}

TEST_F(States, AGzipFileWithAFlippedBitLoadsAsItWasSavedOrNotAtAll) {
    std::iota(Vexa.ram, Vexa.ram + 100, 1);
    ASSERT_EQ(saveLoad(0, 0), 0);
    const Bytes sound = read_file("mds/Game.mds.gz");
    const machine_state saved = Vexa;
    for (size_t at = 0; at < sound.size(); at += 3) {
        Bytes damaged = sound;
        // The offset grows by 3, so the flipped bit runs through 0, 3, 6, 1, 4, 7, 2 and 5.
        damaged[at] ^= 1 << at % 8;
        write_file("mds/Game.mds.gz", damaged);
        // The result is not checked, because a flip in a header field such as the time leaves the
        // data intact and the load may succeed. A refused load passes too, as the memory then
        // still holds the saved state.
        saveLoad(1, 0);
        ASSERT_TRUE(std::ranges::equal(Vexa.ram, saved.ram) && std::ranges::equal(Vexa.vram, saved.vram))
            << at;
    }
}

}  // namespace
