/*
 * Checks what loading a file does to the game before it, to the settings and to the choice of
 * BIOS. A refused file must leave the previous game running with its cheats, movie or disc, so
 * three tests pass their own check to the same list of bad files. Once the loader has let the old
 * game go, a failure leaves no game at all. Stored settings belong to a game's name and are read
 * before its BIOS is chosen.
 */
#include "platform/common/loader.h"

#include "core/bus.h"
#include "core/cd/drive.h"
#include "core/cheats.h"
#include "core/save_ram.h"
#include "platform/common/cd_files.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/movie.h"
#include "platform/common/notice.h"
#include "tests/platform/common/game_test.h"
#include "tests/platform/common/movie_file.h"

namespace {

class Loader : public GameTest {
protected:
    // The file is named after romPath, and the region is taken from the core's variable, so both
    // are set before writing. The snapshot then puts the live settings back, or the test would
    // start with the stored ones.
    static void store_settings_for(const char* game, int volume, int region = 0) {
        const ConfigSnapshot before;
        copy_text(romPath, game);
        currentConfig.volume = volume;
        VexaRegionForce = region;
        emu_WriteConfig(1);
        before.restore();
    }

    // Each of them is found out before the previous game has to go.
    static void expect_refusals(const std::function<void()>& check_previous_game) {
        write_text("short.bin.gmv", "Gens Movie TEST");
        write_file("Game.bin.x.gmv", Bytes(100));
        write_file("lonely.bin.gmv", MovieFile().bytes());
        write_text("lonely.bin.pat", "000400:0001 AUTO\n");
        write_file("state.bin", Cartridge().text(0, "Vexa").file());
        write_file("empty.bin", {});
        write_file("tiny.bin", Bytes(500));
        // The start address is the first byte past the 0x400 bytes of the file. The BIOS below has
        // the same flaw at 0x20000.
        write_file("outside.bin", Cartridge(0x400).vector(1, 0x400).file());
        write_file("bad_bios.bin", Cartridge(0x20000).text(0x124, "BOOT").vector(1, 0x20000).file());
        write_file("japan.iso", disc_file(0xa1));
        // The volume of 9 is there to be noticed. The disc is refused for want of a BIOS, and its
        // settings must not stay behind.
        store_settings_for("japan.iso", 9, kRegionJapanPal);
        const struct {
            const char *path, *message;
        } cases[] = {
            {"Game.SRM", "Not a ROM selected."},
            {"games.gz", "Not a ROM selected."},
            {"Game.mds", "Not a ROM selected."},
            {"state.bin", "Not a ROM selected."},
            {"tiny.bin", "Not a ROM selected."},
            {"outside.bin", "Not a ROM selected."},
            {"bad_bios.bin", "Not a ROM selected."},
            {"empty.bin", "VexaCartLoad() failed."},
            {"missing.bin", "Failed to open rom."},
            {"missing.gmv", "Failed to open movie."},
            {"short.bin.gmv", "Invalid GMV file."},
            {"Game.bin.x.gmv", "Invalid GMV file."},
            {"lonely.bin.gmv", "Could't find a ROM for movie."},
            {"lonely.bin.pat", "Could't find a ROM to patch."},
            {"japan.iso", "no JAP BIOS files found, read docs"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            EXPECT_FALSE(load(c.path));
            EXPECT_STREQ(menuMessage, c.message);
            // 50 is the default, which the previous games here run with.
            EXPECT_EQ(currentConfig.volume, 50);
            check_previous_game();
        }
    }
};

TEST_F(Loader, StartsACartridgeUnderItsOwnSettings) {
    start(Cartridge(), "roms/First.bin");
    EXPECT_STREQ(noticeText, "NTSC SYSTEM / 60 FPS");
    // Moves the frame counter off zero, so that the zero below proves a fresh start.
    Console::run_frames(2);

    // The settings are stored for the bare name and still apply to roms/Second.bin, as the folder
    // plays no part.
    store_settings_for("Second.bin", 9, kRegionEurope);
    start(Cartridge().words(0x400, {0x1234}), "roms/Second.bin");
    EXPECT_EQ(VexaBusRead16(0x400), 0x1234u);
    EXPECT_EQ(Vexa.m.frame, 0u);
    EXPECT_EQ(currentConfig.volume, 9);
    EXPECT_STREQ(noticeText, "PAL SYSTEM / 50 FPS");
    EXPECT_STREQ(currentConfig.lastRomPath, "roms/Second.bin");
}

TEST_F(Loader, ARefusedFileLeavesACartridgeWithItsCheats) {
    write_file("Game.bin", Cartridge().file());
    // Both cheats are listed, but only the one marked AUTO is applied. Hence a count of 2 and
    // 0x1234 followed by zeros at 0x400.
    write_text("Game.bin.pat", "000400:1234 AUTO\n000402:5678 off\n");
    ASSERT_TRUE(load("Game.bin.pat"));
    expect_refusals([] {
        EXPECT_STREQ(romPath, "Game.bin");
        EXPECT_FALSE(cd_attached() || movie_playing());
        EXPECT_EQ(VexaRegionForce, 0);
        EXPECT_EQ(VexaCheatCount, 2);
        EXPECT_EQ(VexaBusRead32(0x400), 0x12340000u);
    });
    ASSERT_TRUE(load("Game.bin"));
    EXPECT_EQ(VexaCheatCount, 0);
}

TEST_F(Loader, ARefusedFileLeavesAMovieWithItsOptions) {
    write_file("Game.bin", Cartridge().file());
    write_file("Game.bin.gmv", MovieFile().bytes());
    ASSERT_TRUE(load("Game.bin.gmv"));
    // The movie brings its own option and region, which a refused file must not reset. Loading the
    // plain game afterwards drops the option.
    expect_refusals([] {
        EXPECT_TRUE(movie_playing());
        EXPECT_TRUE(VexaOptions & kOptionNoVdpFifo);
        EXPECT_EQ(VexaRegionForce, kRegionUsa);
        EXPECT_EQ(VexaCheatCount, 0);
    });
    ASSERT_TRUE(load("Game.bin"));
    EXPECT_FALSE(movie_playing() || (VexaOptions & kOptionNoVdpFifo));
}

TEST_F(Loader, ARefusedFileLeavesADiscInItsDrive) {
    start_disc();
    expect_refusals([] {
        EXPECT_STREQ(romPath, "Disc.iso");
        EXPECT_TRUE(cd_attached() && VexaCdDiscLoaded);
    });
    start(Cartridge());
    EXPECT_FALSE(cd_attached() || VexaCdDiscLoaded);
}

TEST_F(Loader, ADiscThatTheDriveRefusesLeavesNoGameAtAll) {
    // The processor has 24 address lines, so 0xff0003fe means 0x3fe, the last word of the 0x400
    // bytes. The battery gives the game a save memory whose release can be checked.
    start(Cartridge(0x400).vector(1, 0xff0003fe).battery_ram(0x200000, 0x2000ff));
    write_file("us_scd1_9210.bin", bios_file());
    write_file("Disc.iso", disc_file());
    // Removes the disc after it has passed the first checks, so that the drive fails when the old
    // game is already gone. The hook is a global and has to be cleared for the tests that follow.
    loadStartedHook = [](const char*) { std::remove("Disc.iso"); };
    EXPECT_FALSE(load("Disc.iso"));
    loadStartedHook = nullptr;
    EXPECT_STREQ(menuMessage, "Insert_CD() failed, invalid CD image?");
    EXPECT_FALSE(romBuffer || Vexa.rom || VexaSaveRam.data || cd_attached());
    EXPECT_STREQ(currentConfig.lastRomPath, "Game.bin");
}

TEST_F(Loader, ProbesDiscsForTheirKindAndRegion) {
    const struct {
        Bytes file;
        int kind, region;
    } cases[] = {
        {disc_file(0x64), kCdImageIso, kRegionEurope},
        {disc_file(0xa1, true), kCdImageBin, kRegionJapanNtsc},
        {disc_file(0x7a), kCdImageIso, kRegionUsa},
        {Cartridge().file(), kNoCdImage, 0},
        {Bytes(31), kNoCdImage, 0},
    };
    // One name serves for all cases, so the kind can come only from the contents.
    copy_text(romPath, "image.bin");
    for (const auto& c : cases) {
        write_file(romPath, c.file);
        int region = 0;
        // The region stays 0 when the file is no disc, and a caller that does not need it may pass
        // null.
        EXPECT_EQ(emu_ProbeCdImage(&region), c.kind);
        EXPECT_EQ(region, c.region);
        EXPECT_EQ(emu_ProbeCdImage(nullptr), c.kind);
    }
}

TEST_F(Loader, PrefersNewerBiosFilesAndPlainOnes) {
    // Each file added has to win over those before it. At the same version the plain file beats
    // the zip, but a newer zip beats an older plain file.
    for (const char* name :
         {"eu_mcd1_9210.bin", "eu_mcd2_9303.zip", "eu_mcd2_9303.bin", "eu_mcd2_9306.zip"}) {
        write_text(name, "");
        const char* path = nullptr;
        EXPECT_EQ(emu_LocateBios(kRegionEurope, &path), 1);
        EXPECT_STREQ(path, name);
        EXPECT_EQ(emu_LocateBios(kRegionUsa, &path), 0);
    }
}

TEST_F(Loader, ADiscsOwnSettingsChooseItsBios) {
    start_disc();
    // The disc's region byte led to the American BIOS a moment ago. The stored region now
    // overrules it, and there is no European BIOS in the folder.
    store_settings_for("Disc.iso", 50, kRegionEurope);
    EXPECT_FALSE(load("Disc.iso"));
    EXPECT_STREQ(menuMessage, "no EU BIOS files found, read docs");
}

TEST_F(Loader, ABiosStartedAloneIsNotTheLastGame) {
    emu_WriteConfig(0);
    start_disc();
    ASSERT_TRUE(load("us_scd1_9210.bin"));
    // The Sega CD is attached but its drive is empty, and the disc stays the last game.
    EXPECT_TRUE(cd_attached() && !VexaCdDiscLoaded);
    EXPECT_STREQ(currentConfig.lastRomPath, "Disc.iso");
}

}  // namespace
