// The whole program, from its command line to its files, on a cartridge that reports what it sees.
#include <algorithm>
#include <cstring>

#include "platform/common/config.h"
#include "tests/platform/common/movie_file.h"
#include "tests/support/cartridge.h"
#include "tests/system/player.h"

namespace {

constexpr uint32_t kSaveRam = 0x200000;
constexpr uint32_t kFrameCount = 0xff0000;
// The screen's colour is read from this ROM word, so a patch of address 000400 changes what is
// seen.
constexpr uint32_t kColourInRom = 0x400;
constexpr uint16_t kRed = 0xf800;
constexpr uint16_t kGreen = 0x07e0;

// Fills the screen with red, sounds 440 Hz, and keeps a Report in a kilobyte of save RAM.
Cartridge reporter() {
    using namespace op;
    // The main program counts the start in save RAM, sets colour and tone, and turns interrupts on
    // last, so that the handler finds everything ready. The handler counts frames in work RAM and
    // copies the count to save RAM, so a loaded state brings its own count along. The tone bytes
    // 0x8e and 0x0f make a divider of 0xfe, and 3579545 / (32 * 254) is about 440 Hz.
    constexpr uint32_t kEveryFrame = 0x300;
    return Cartridge()
        .battery_ram(kSaveRam, kSaveRam + 0x3ff)
        .words(kColourInRom, {0x000e})
        .vector(Cartridge::kVintVector, kEveryFrame)
        .program({increment16(kSaveRam), write8(kSaveRam + 0x3ff, 1),  //
                  write32(0xc00004, 0xc0000000), copy16(0xc00000, kColourInRom), write8(0xc00011, 0x8e),
                  write8(0xc00011, 0x0f), write8(0xc00011, 0x90),  //
                  write8(0xa10009, 0x40), write8(0xa10003, 0x40),  //
                  set_vdp_register(1, 0x64), enable_interrupts(), spin()})
        .code(kEveryFrame, {increment16(kFrameCount), copy16(kSaveRam + 2, kFrameCount),
                            copy8(kSaveRam + 4, 0xa10003), rte()});
}

// starts grows from run to run because it lives in save RAM; frames covers one run, or goes on
// from a loaded state.
struct Report {
    int starts;
    int frames;
    uint32_t pad;  // the directions, B and C, in the last frame
};

Report report() {
    Bytes file = read_file("srm/game.srm");
    // A shorter file is filled up with zeros, so the indexing below stays in range.
    file.resize(5);
    // Words are big-endian, and a pressed button reads as 0, hence the inversion. From bit 0 up:
    // up, down, left, right, B, C.
    return {file[0] << 8 | file[1], file[2] << 8 | file[3], ~file[4] & 0x3fu};
}

class Playing : public PlayTest {
protected:
    Playing() {
        write_file("game.bin", reporter().file());
        // currentConfig is shared by the whole test process, so a change made by one test must not
        // reach the next.
        emu_SetDefaultConfig();
    }

    Outcome play_game(const Script& script) { return play(script, {"game.bin"}); }
};

TEST_F(Playing, RunsSixtyOrFiftyFramesASecondAtTheRightPitch) {
    for (const auto& [region, rate] : {std::pair{"U  ", 60}, {"E  ", 50}}) {
        SCOPED_TRACE(region);
        write_file("game.bin", reporter().region(region).file());
        play_game(Script().wait(1000).audio("second.wav").wait(1000));
        // Two seconds of virtual time make 120 or 100 frames.
        EXPECT_NEAR(report().frames, 2 * rate, 2);

        const std::vector<int16_t> left = read_recording("second.wav").channel(0);
        // One second at 22050 Hz, give or take two frames of 441 samples at 50 Hz.
        ASSERT_NEAR(left.size(), 22050, 2 * 441);
        // Each period climbs through half the peak once, so counting the climbs counts the
        // periods.
        const int middle = *std::max_element(left.begin(), left.end()) / 2;
        int periods = 0;
        for (size_t i = 1; i < left.size(); ++i) periods += left[i - 1] <= middle && left[i] > middle;
        // Climbs times rate over length gives hertz. The slightly slower clock of a 50 Hz machine
        // puts the same divider near 436, still within the 6 allowed.
        EXPECT_NEAR(periods * 22050.0 / left.size(), 440, 6);
    }
}

TEST_F(Playing, FollowsThePadAndKeepsSaveRamAndTheLastGame) {
    play_game(Script().down("LEFT").down("A").wait(200));
    // Left is 0x04 and C is 0x20: the A key arrives as the pad's C button. Below, down is 0x02 and
    // B is 0x10.
    EXPECT_EQ(report().pad, 0x24u);
    play_game(Script().down("DOWN").down("B").wait(200));
    EXPECT_EQ(report().pad, 0x12u);
    EXPECT_EQ(report().starts, 2);
    // The configuration file begins with the path of the last game, and the comparison stops at
    // its terminating zero.
    EXPECT_STREQ(read_text("vexaconfig.bin").c_str(), "game.bin");
}

TEST_F(Playing, AStateSavedByHotKeyResumesInTheNextRun) {
    play_game(Script().wait(1000).hold("L", 50).wait(200));
    play_game(Script().wait(100).down("R").wait(100));
    // The state is saved near frame 60, and the 100 ms after loading it add 6 more.
    EXPECT_NEAR(report().frames, 66, 3);
}

TEST_F(Playing, AStateOfTheOtherVideoStandardPlaysAtItsOwnSpeed) {
    write_file("game.bin", reporter().region("E  ").file());
    play_game(Script().wait(1000).hold("L", 50));
    write_file("game.bin", reporter().region("U  ").file());
    play_game(Script().wait(100).hold("R", 1000).audio("second.wav").wait(1000));
    // 50 frames before the save and 100 in the two seconds after the load. At the 60 Hz of the
    // cartridge now inserted it would be 170.
    EXPECT_NEAR(report().frames, 3 * 50, 3);
    EXPECT_NEAR(read_recording("second.wav").channel(0).size(), 22050, 2 * 441);
}

TEST_F(Playing, TakesAPatchFileInBothRenderers) {
    write_text("game.bin.pat", "000400:00e0 green AUTO\n");
    // The patch file already lies beside the game, but has no effect when the ROM itself is named
    // on the command line.
    play_game(Script().wait(100).shot("plain.png"));
    EXPECT_EQ(read_picture("plain.png").at(160, 120), kRed);
    play(Script().wait(100).shot("lines.png").hold("X", 100).shot("fast.png"), {"game.bin.pat"});
    EXPECT_EQ(read_picture("lines.png").at(160, 120), kGreen);
    EXPECT_EQ(read_picture("fast.png").at(160, 120), kGreen);
    // Started through its patch, the game still uses the same save RAM file as before.
    EXPECT_EQ(report().starts, 2);
}

TEST_F(Playing, AMovieDrivesThePadUntilItEnds) {
    // Fifteen frames of three bytes last 250 ms at 60 Hz. 0xf7 clears bit 3, which is right on the
    // pad, so after 200 ms the movie still hides the held UP key, and after 300 ms UP comes
    // through.
    write_file("game.bin.gmv", MovieFile{.records = Bytes(3 * 15, 0xf7)}.bytes());
    play(Script().down("UP").wait(200), {"game.bin.gmv"});
    EXPECT_EQ(report().pad, 0x08u);
    play(Script().down("UP").wait(300), {"game.bin.gmv"});
    EXPECT_EQ(report().pad, 0x01u);
}

TEST_F(Playing, ClosingTheWindowEndsEveryWaitAndKeepsTheSave) {
    // Each script runs out while the program waits for something else. A wait that missed the end
    // would run into the time limit of run_program(), and play() would fail on the status.
    const Script waits[] = {
        Script().wait(100).down("SELECT").wait(100),  // for its release
        Script().wait(100).tap("L", 2),               // for an answer
        Script().wait(100).tap("SELECT"),             // in the menu
    };
    int starts = 0;
    for (const Script& script : waits) {
        play_game(script);
        // The count rises by one per run only if that run also wrote its save RAM on the way out.
        EXPECT_EQ(report().starts, ++starts);
    }
}

TEST_F(Playing, AScriptThatCannotBeFollowedIsAnError) {
    // The empty step still counts as a line, which makes the misspelt one the third.
    const Outcome misspelt = try_to_play(Script().wait(100).line("").line("press A"), {"game.bin"});
    EXPECT_EQ(misspelt.status, 5);
    EXPECT_TRUE(misspelt.printed("line 3 is not understood: press A")) << misspelt.output;

    const Outcome unwritable = try_to_play(Script().wait(500).shot("nowhere/a.png").wait(500), {"game.bin"});
    EXPECT_EQ(unwritable.status, 5);
    EXPECT_TRUE(unwritable.printed("cannot write nowhere/a.png")) << unwritable.output;
    // Two runs but one start: just one of them got as far as the game and kept its save RAM.
    EXPECT_EQ(report().starts, 1);
}

TEST_F(Playing, ReadsItsCommandLine) {
    // The first case shows that options ignore case, take values and are no longer read after the
    // game's name. An option that lacks its value starts no game and prints no usage.
    const struct {
        std::vector<std::string> arguments;
        bool usage, refused, plays;
    } cases[] = {
        {{"-MENU", "a", "-state", "b", "game.bin", "-xyz"}, false, false, true},
        {{"-xyz", "game.bin"}, true, false, false},
        {{"-config"}, false, false, false},
        {{"missing.bin"}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        // play() expects status 0, so a bad option or a missing game must still end normally. Each
        // message is checked both ways: it has to be absent where its flag is false.
        const Outcome outcome = play(Script().wait(50), c.arguments);
        EXPECT_EQ(outcome.printed("vexamond-scripted [options] [romfile]\n-menu <menu_path>"), c.usage);
        EXPECT_EQ(outcome.printed("VGS_ReloadRom == 0\n"), c.refused);
        EXPECT_EQ(outcome.printed("entered emu_Loop()\n"), c.plays);
    }
}

TEST_F(Playing, AnotherConfigurationFileAndSelectToExit) {
    currentConfig.cpuClock = 400;
    store_config("my.cfg");
    // SELECT ends the program before the script reaches its shot, so the picture must not exist.
    // The clock message proves that my.cfg was read, and its new first bytes that it was written
    // back in place of the usual file.
    const Outcome outcome = play(Script().wait(100).tap("SELECT").shot("too-late.png"),
                                 {"-CONFIG", "my.cfg", "-selectexit", "game.bin"});
    EXPECT_TRUE(outcome.printed("changing clock to 400... done\n"));
    EXPECT_FALSE(file_exists("too-late.png") || file_exists("vexaconfig.bin"));
    EXPECT_STREQ(read_text("my.cfg").c_str(), "game.bin");
    EXPECT_EQ(report().starts, 1);
}

TEST_F(Playing, AConfigurationFileOfNonsenseStillPlays) {
    // As signed integers these fill the fields with huge positive, huge negative and -1 values,
    // and text fields get no terminating zero.
    for (const int filler : {0x7f, 0x80, 0xff}) {
        std::memset(&currentConfig, filler, sizeof currentConfig);
        // The clock is the one field kept out of the nonsense.
        currentConfig.cpuClock = 4096;
        store_config("vexaconfig.bin");
        EXPECT_TRUE(play_game(Script().wait(100)).printed("entered emu_Loop()"));
    }
}

TEST_F(Playing, NeitherAFullDiskNorAPowerCutCostsAFile) {
    // Without the question L overwrites the old state at once, and without gzip the state has the
    // name that is read below.
    currentConfig.frontOptions &= ~(kFrontConfirmSave | kFrontGzipStates);
    store_config("vexaconfig.bin");
    const Script saving = Script().wait(100).hold("L", 50);
    play_game(saving);
    const auto files = [] {
        return std::vector{read_file("srm/game.srm"), read_file("mds/game.mds"), read_file("vexaconfig.bin")};
    };
    const auto before = files();

    const Outcome full = try_to_play(saving, {"game.bin"}, Disk::kFull);
    EXPECT_EQ(full.status, 0);
    EXPECT_TRUE(full.printed("Failed to write SRAM/BRAM.\n"));
    // The cut comes in the middle of the state, the save RAM and the configuration.
    EXPECT_GE(try_to_play(saving, {"game.bin"}, Disk::kPowerCut).status, 128);
    // Without L no state is written, so the save RAM meets the limit first; with no game at all,
    // that leaves the configuration.
    EXPECT_GE(try_to_play(Script().wait(50), {"game.bin"}, Disk::kPowerCut).status, 128);
    EXPECT_GE(try_to_play(Script().wait(50), {}, Disk::kPowerCut).status, 128);
    // Byte for byte the files of the first run, so none of the four troubled runs replaced or
    // shortened one.
    EXPECT_TRUE(files() == before);

    play_game(saving);
    // One start from the first run and one from the last; the runs in between could not store
    // theirs.
    EXPECT_EQ(report().starts, 2);
}

}  // namespace
