/*
 * Checks when save memory reaches the disk and which file it goes to, for cartridges and for
 * discs. A test puts save files in place, starts a game, changes its memory and then flushes,
 * either directly or by loading the next game. The bytes of the files afterwards decide.
 */
#include "core/bus.h"
#include "core/cd/mcd_state.h"
#include "core/save_ram.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/loader.h"
#include "platform/common/save_files.h"
#include "tests/platform/common/full_disk.h"
#include "tests/platform/common/game_test.h"

namespace {

class Battery : public GameTest {
protected:
    static Cartridge with_battery() { return Cartridge().battery_ram(0x200000, 0x2000ff); }

    static void game_saves(uint32_t offset, uint8_t value) { VexaBusWrite8(0x200000 + offset, value); }

    // Writes the memory directly instead of over the bus, so it has to set the changed flag itself
    // for a flush to find something to do.
    static void disc_saves(uint32_t offset, uint8_t value) {
        mcd().bram[offset] = value;
        VexaSaveRam.changed = 1;
    }

    static void swap_to(const char* disc) {
        copy_text(romPath, disc);
        emu_DiscSwapped();
    }
};

TEST_F(Battery, SaveRamComesBackWithoutItsTrailingZeros) {
    write_file("Game.srm", Bytes(0x200, 7));
    start(with_battery());
    EXPECT_EQ(VexaBusRead8(0x2000ff), 7u);
    // Bytes 0 and 1 keep their 7 and the other 254 become zero, so the file shrinks to two bytes.
    for (int offset = 2; offset < 0x100; ++offset) game_saves(offset, 0);
    EXPECT_TRUE(flush_battery());
    EXPECT_FALSE(battery_pending());
    EXPECT_EQ(read_file("srm/Game.srm"), (Bytes{7, 7}));

    start(with_battery());
    // Game.srm still holds sevens throughout and would give 0x07070707. The zeros show that the
    // file in srm is preferred and that what it lacks reads as zero.
    EXPECT_EQ(VexaBusRead32(0x200000), 0x07070000u);
}

TEST_F(Battery, AnEepromIsEightKilobytesWhateverItsWindow) {
    start(Cartridge().eeprom(0x200001, 0x200001));
    // A value in the last byte keeps the trimming of zeros from hiding the real size.
    VexaSaveRam.data[0x1fff] = 1;
    EXPECT_EQ(saveLoad(0, 1), 0);
    EXPECT_EQ(read_file("srm/Game.srm").size(), 0x2000u);
}

TEST_F(Battery, AnEmptyMemoryIsNeverWritten) {
    write_file("srm/Game.srm", {7});
    start(with_battery());
    game_saves(0, 0);
    EXPECT_TRUE(flush_battery());
    EXPECT_EQ(read_file("srm/Game.srm"), Bytes{7});
}

TEST_F(Battery, AFailedWriteKeepsTheFileAndIsTriedAgain) {
    write_file("srm/Game.srm", {7});
    start(with_battery());
    game_saves(2, 9);
    // The new contents are 7, 0, 9, and three bytes do not fit in a room of one.
    EXPECT_FALSE(on_full_disk(1, flush_battery));
    EXPECT_STREQ(menuMessage, "Failed to write SRAM/BRAM.");
    EXPECT_EQ(read_file("srm/Game.srm"), Bytes{7});

    // Loading another game flushes what is still pending first, under the old game's name.
    start(with_battery(), "Other.bin");
    EXPECT_EQ(read_file("srm/Game.srm"), (Bytes{7, 0, 9}));
    EXPECT_FALSE(battery_pending() || file_exists("srm/Other.srm"));
}

TEST_F(Battery, UnwrittenSavesHoldUpTheNextGameOnce) {
    // Written while the disk still has room, so that only the save can fail below.
    write_file("Other.bin", with_battery().file());
    start(with_battery());
    game_saves(2, 9);
    EXPECT_FALSE(on_full_disk(1, [] { return load("Other.bin"); }));
    EXPECT_STREQ(menuMessage, "SRAM not saved. Load again to drop it.");
    EXPECT_STREQ(romPath, "Game.bin");
    EXPECT_TRUE(battery_pending());
    EXPECT_TRUE(on_full_disk(1, [] { return load("Other.bin"); }));
}

TEST_F(Battery, AFileThatWasNeverReadIsSetAside) {
    write_file("srm/Game.srm", {7});
    currentConfig.frontOptions &= ~kFrontAutoSaveRam;
    start(with_battery());
    game_saves(1, 9);
    EXPECT_TRUE(flush_battery());
    EXPECT_EQ(read_file("srm/Game.srm"), Bytes{7});

    currentConfig.frontOptions |= kFrontAutoSaveRam;
    // The first flush moves the unread file to the backup. The second must not do so again, or the
    // backup would hold 0, 1 instead of 7.
    for (const uint8_t value : {1, 2}) {
        game_saves(1, value);
        EXPECT_TRUE(flush_battery());
        EXPECT_EQ(read_file("srm/Game.srm"), (Bytes{0, value}));
        EXPECT_EQ(read_file("srm/Game.srm.bak"), Bytes{7});
    }
}

TEST_F(Battery, BackupRamAloneKeepsTheRamCartridgeInItsFile) {
    for (const char* name : {"Disc.brm", "brm/Disc.brm"}) {
        SCOPED_TRACE(name);
        // 0x2000 bytes of backup RAM, then 0x10000 of the RAM cartridge. Without the cartridge in
        // the machine a flush may change just the first part.
        Bytes file(0x12000, 7);
        write_file(name, file);
        start_disc();
        EXPECT_EQ(mcd().bram[0x1fff], 7);
        disc_saves(0x1fff, 0);
        EXPECT_TRUE(flush_battery());
        file[0x1fff] = 0;
        EXPECT_EQ(read_file("brm/Disc.brm"), file);
    }
}

TEST_F(Battery, TheRamCartridgeCountsWhileItIsInTheMachineWhateverTheOptionSays) {
    start_disc();
    // Set after the start, so no cartridge was put in, and the file has the size of the backup RAM
    // alone.
    VexaOptions |= kOptionCdRamCartridge;
    disc_saves(0, 1);
    EXPECT_TRUE(flush_battery());
    EXPECT_EQ(read_file("brm/Disc.brm").size(), 0x2000u);

    currentConfig.coreOptions |= kOptionCdRamCartridge;
    start_disc();
    VexaOptions &= ~kOptionCdRamCartridge;
    // The last byte that is not zero lies at 0x2005, hence a file of 0x2006 bytes.
    VexaSaveRam.data[0x2005] = 3;
    disc_saves(1, 2);
    EXPECT_TRUE(flush_battery());
    EXPECT_EQ(read_file("brm/Disc.brm").size(), 0x2006u);

    start_disc();
    EXPECT_EQ(mcd().bram[0], 1);
    EXPECT_EQ(mcd().bram[1], 2);
    EXPECT_EQ(VexaSaveRam.data[0x2005], 3);
}

TEST_F(Battery, ASwappedDiscSharesTheBackupRamUnlessItHasItsOwn) {
    write_file("brm/Other.brm", {7});
    start_disc("One.iso");
    swap_to("Two.iso");
    // The second round shows that both files are kept up to date, not just filled once.
    for (const uint8_t value : {1, 2}) {
        disc_saves(0, value);
        EXPECT_TRUE(flush_battery());
        EXPECT_EQ(read_file("brm/One.brm").at(0), value);
        EXPECT_EQ(read_file("brm/Two.brm").at(0), value);
    }
    swap_to("Other.iso");
    disc_saves(0, 3);
    EXPECT_TRUE(flush_battery());
    EXPECT_EQ(read_file("brm/One.brm").at(0), 3);
    EXPECT_EQ(read_file("brm/Other.brm"), Bytes{7});

    // The failed load has to put back the name of the disc swapped in last, not that of the one
    // first started.
    EXPECT_FALSE(load("missing.bin"));
    EXPECT_STREQ(emu_SaveFileName(0, 0, 0), "mds/Other.mds.gz");
}

}  // namespace
