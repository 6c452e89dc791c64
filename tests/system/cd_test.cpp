// The Sega CD as a player meets it, with the demo's boot ROM for a BIOS.
#include <algorithm>
#include <filesystem>
#include <span>

#include "core/machine.h"
#include "tests/support/audio.h"
#include "tests/support/media_files.h"
#include "tests/system/demo_disc.h"
#include "tests/system/menu_player.h"

namespace {

// The name under which the USA BIOS is looked for; demo-bios.bin alone does not count as one.
constexpr char kUsaBios[] = "us_scd2_9306.bin";
constexpr char kAllButTheChip[] = "GRAPHICS CHIP OFF";

// By then the checklist is complete and the picture turns.
constexpr int kBootMilliseconds = 1400;

// Without the chip, the sub CPU rounds twice and so misses more pixels along the edges.
constexpr int kLikenessByChip = 97;
// Also serves as an upper limit: the picture of another disc has to score below it.
constexpr int kLikenessByCpu = 75;

// The .brm file holds the console's backup RAM in its first 8 KB and the RAM cartridge's data from
// here on.
constexpr size_t kCartridgeInFile = 0x2000;

// Lines of the Sega CD menu, counted from 0 at the top.
enum CdOptionLine { kRamCartridgeLine = 7, kGraphicsChipLine };

// A Walk that also knows the Sega CD's options.
class CdWalk : public Walk {
public:
    CdWalk() : Walk(true) {}

    // Flips one option from within the game and returns to the game. The menu comes back on the
    // line where it was left, so cd_line_ follows its cursor from call to call; a new run needs a
    // new CdWalk, which starts at 0 again.
    CdWalk& toggle(CdOptionLine line) {
        open_menu().choose(kOptions).go_to(kCdLine).tap("A");
        tap("DOWN", line - cd_line_).tap("UP", cd_line_ - line);
        cd_line_ = line;
        // RIGHT changes the value; the three Bs leave the Sega CD menu, the options and the main
        // menu.
        tap("RIGHT").tap("B", 3);
        return *this;
    }
    // The wait lets the demo come far enough to show its new boot count, which a shot straight
    // after this call relies on.
    CdWalk& reset() {
        open_menu().choose(kReset).wait(300);
        return *this;
    }
    // In the game, B makes the demo save, which adds one to its SAVES tally.
    CdWalk& save() {
        tap("B");
        return *this;
    }

private:
    int cd_line_ = 0;
};

// Puts the demo disc and its BIOS into the test's folder and holds the checks that several tests
// share. Options go into the configuration file before a run, which picks them up as it starts.
// What a run leaves behind is then read from its screenshots, its recordings and the .brm file;
// that file carries over to the next run of the same test.
class SegaCd : public MenuTest {
protected:
    SegaCd() {
        copy_from_build("demo.iso");
        copy_from_build("demo-bios.bin");
        std::filesystem::copy_file("demo-bios.bin", kUsaBios);
    }

    // Starts from the defaults each time, so bits from an earlier call do not linger. It can add
    // options but not remove a default one.
    static void store_options(uint32_t added) {
        emu_SetDefaultConfig();
        currentConfig.coreOptions |= added;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&currentConfig);
        write_file("vexaconfig.bin", Bytes(bytes, bytes + sizeof currentConfig));
    }

    void play_disc(const Script& script) { play(script, {"demo.iso"}); }

    static void expect_running(const std::string& shot, const DemoDisc& disc, bool chip = false) {
        SCOPED_TRACE(shot);
        const Picture screen = read_picture(shot);
        // With the chip off, that line is the one item the demo's checklist leaves open; with it
        // on, nothing is.
        EXPECT_EQ(Panel(shot).unfinished, chip ? "" : kAllButTheChip);
        EXPECT_GE(disc.find_picture(screen).percent, chip ? kLikenessByChip : kLikenessByCpu);
        EXPECT_TRUE(disc.finds_skyline(screen));
    }

    // Half a second of A, in the middle, and then an E to the left.
    static void expect_opening_notes(const std::string& file) {
        const Recording sound = read_recording(file);
        const Samples left = sound.channel(0), right = sound.channel(1);
        // The notes are timed from the first sample that is not 0. If the left side is silent,
        // start is its length and the ASSERT_LE below ends the check.
        const size_t start =
            std::find_if(left.begin(), left.end(), [](int s) { return s != 0; }) - left.begin();
        const size_t tenth = sound.rate / 10;
        // The second note is read up to 0.7 s after the start, so that much must exist before any
        // span is cut. A failure leaves this helper but not the test that called it.
        ASSERT_LE(start + 7 * tenth, left.size());
        EXPECT_LT(start, 10 * tenth);

        // 0.4 s of the first note, clear of its end at 0.5 s; the second is taken from 0.6 to 0.7
        // s.
        const auto first = [&](const Samples& side) { return std::span(side).subspan(start, 4 * tenth); };
        const auto second = [&](const Samples& side) {
            return std::span(side).subspan(start + 6 * tenth, tenth);
        };
        // Leaves out the first tenth of a second, so the pitch is measured from 0.1 to 0.4 s.
        EXPECT_NEAR(pitch_of(first(left).subspan(tenth), sound.rate), 440, 1);
        EXPECT_TRUE(std::ranges::equal(first(left), first(right)));
        // 12 * 0xe0 is 2688, shifted right by 6 it is 42, and 96 * 42 makes 4032, give or take
        // 800.
        EXPECT_NEAR(peak_of(first(left)), 96 * (12 * 0xe0 >> 6), 800);
        EXPECT_GT(level_of(second(left)), 1.5 * level_of(second(right)));
    }

    // Boots and saves, as the file has them.
    static std::pair<int, int> stored_tally(size_t at) {
        Bytes file = read_file("brm/demo.brm");
        // A missing or short file is filled up with zeros, so it reads as a tally of 0 instead of
        // reaching past the end.
        file.resize(at + 4);
        // Both numbers are stored high byte first: 00 05 00 03 gives 5 boots and 3 saves.
        return {file[at] << 8 | file[at + 1], file[at + 2] << 8 | file[at + 3]};
    }
};

TEST_F(SegaCd, BootsEveryKindOfImageInBothSynchronisationModes) {
    const DemoDisc disc;
    write_file("demo.bin", disc.raw_image());
    write_file("demo.cso", cso_file(disc.iso));
    write_file("demo.zip", zip_file({{"demo.iso", disc.iso}}));
    for (const char* image : {"demo.iso", "demo.bin", "demo.cso", "demo.zip"}) {
        for (const bool interleaved : {false, true}) {
            SCOPED_TRACE(std::string(image) + (interleaved ? ", interleaved" : ""));
            // Written anew for each run, so the mode of the run before does not stick.
            store_options(interleaved ? kOptionCdBetterSync : 0);
            // The longer run reads to the end of the disc and goes back.
            const int milliseconds = interleaved ? 1600 : 3200;
            play(Script().audio("sound.wav").wait(milliseconds).shot("game.png"), {image});

            expect_running("game.png", disc);
            expect_opening_notes("sound.wav");
            EXPECT_EQ(Panel("game.png").disc, "DEMO DISC 1");
            // The drive reads 75 sectors a second, counted here from 1000 ms on: 45 sectors after
            // 1600 ms and 165 after 3200, give or take 12.
            EXPECT_NEAR(Panel("game.png").sectors_read, (milliseconds - 1000) * 75 / 1000, 12);
        }
    }
}

TEST_F(SegaCd, AEuropeanDiscTakesItsOwnBiosFromAZip) {
    constexpr size_t kDiscRegion = 0x20b, kBiosRegions = 0x1f0;
    DemoDisc disc;
    disc.iso[kDiscRegion] = 'd';
    write_file("demo.iso", disc.iso);
    Bytes bios = read_file(kUsaBios);
    // Overwrites the three region letters in the BIOS header, the same field that
    // Cartridge::region sets.
    std::fill_n(&bios[kBiosRegions], 3, 'E');
    write_file("eu_mcd2_9306.zip", zip_file({{"bios.bin", bios}}));
    // Comes after the read above, which needs the file. With the USA BIOS gone, the run can start
    // from nothing but the zip.
    std::filesystem::remove(kUsaBios);

    play_disc(Script().audio("sound.wav").wait(1700).shot("game.png"));
    EXPECT_TRUE(shows("game.png", "PAL SYSTEM / 50 FPS"));
    expect_running("game.png", disc);
    expect_opening_notes("sound.wav");
}

TEST_F(SegaCd, AMissingBiosGivesItsMessage) {
    // demo-bios.bin is still in the folder, but its name is not one that is looked for.
    std::filesystem::remove(kUsaBios);
    play_disc(Script().wait(100).shot("menu.png"));
    EXPECT_TRUE(shows("menu.png", "no USA BIOS files found, read docs"));
}

TEST_F(SegaCd, TheBiosRunsWithoutADisc) {
    // The BIOS file is given in place of a game.
    play(Script().wait(500).shot("bios.png"), {kUsaBios});
    EXPECT_EQ(Panel("bios.png").disc, "NO DISC");
}

TEST_F(SegaCd, ThePictureTurnsWithOrWithoutTheGraphicsChip) {
    CdWalk walk;
    walk.wait(kBootMilliseconds).shot("cpu.png").wait(500).shot("cpu-later.png");
    // The first run of the picture is drawn without the chip; switching it on in mid-game gives
    // the second pair of shots.
    walk.toggle(kGraphicsChipLine).wait(200).shot("chip.png").wait(500).shot("chip-later.png");
    play_disc(walk);

    const DemoDisc disc;
    for (const std::string name : {"cpu", "chip"}) {
        expect_running(name + "-later.png", disc, name == "chip");
        const int before = disc.find_picture(read_picture(name + ".png")).angle;
        const int after = disc.find_picture(read_picture(name + "-later.png")).angle;
        // Half a second is 30 frames. Adding kAngles keeps the difference positive when the angle
        // wraps: from kAngles - 10 to 20 is 30 steps.
        EXPECT_NEAR((after - before + kAngles) % kAngles, 30, 7) << "one step a frame, by " << name;
    }
}

TEST_F(SegaCd, AStateSavedInMidReadResumes) {
    // Among the sample's sectors, with word RAM in 1M mode, and while the drive streams.
    for (const auto& [milliseconds, shown] :
         {std::pair{620, "READING..."}, {690, "READING..."}, {2000, "DEMO DISC 1"}}) {
        SCOPED_TRACE(milliseconds);
        // Clears away the state of the round before, so that R can load only what this round
        // saved.
        std::filesystem::remove_all("mds");
        store_options(kOptionCdGraphics);
        // L saves the state, and R in the next run loads it.
        play_disc(Script().wait(milliseconds).shot("saving.png").tap("L"));
        const Panel saving("saving.png");
        EXPECT_EQ(saving.disc, shown);

        // The load comes early in a fresh boot, so the disc, the picture and the sound checked
        // below must come from the state.
        play_disc(Script().wait(50).tap("R").wait(500).audio("sound.wav").wait(200).shot("resumed.png"));
        const Panel resumed("resumed.png");
        expect_running("resumed.png", DemoDisc(), true);
        EXPECT_EQ(resumed.backup_ram, saving.backup_ram) << "a fresh boot would have counted one more";
        // The 700 ms after the load are worth about 52 sectors at 75 a second, so 30 leaves some
        // slack.
        EXPECT_GT(resumed.sectors_read, saving.sectors_read + 30);
        EXPECT_GT(level_of(read_recording("sound.wav").channel(0)), 500);
    }
}

// demo.iso and demo.bin share their savestates' file names.
TEST_F(SegaCd, ACartridgeRefusesTheStateOfADiscOfItsName) {
    play_disc(Script().wait(kBootMilliseconds).tap("L"));
    // Without this file the refusal further down would prove nothing.
    ASSERT_TRUE(file_exists("mds/demo.mds.gz"));

    write_file("demo.bin", colour_game().file());
    Walk walk = from_game();
    // RIGHT turns the game green from the red it starts in, so a state that loaded after all, or a
    // restart, would show in the colour.
    walk.tap("RIGHT").tap("R").shot("refused.png");
    walk.open_menu().choose(kLoadState);
    // The first DOWN lands on the used slot and the second moves off it, which gives one shot with
    // a possible preview and one without.
    walk.tap("DOWN").shot("preview.png").tap("DOWN").shot("back.png").tap("B", 2).shot("resumed.png");
    play(walk, {"demo.bin"});
    EXPECT_TRUE(shows("refused.png", "LOAD FAILED"));
    EXPECT_EQ(colour_of("refused.png"), kGreen);
    EXPECT_EQ(colour_of("resumed.png"), kGreen);

    EXPECT_TRUE(cursor_is_on("preview.png", "SLOT 0 (USADO)"));
    // The slot is listed as used, yet the two shots must match to the right of the list: a state
    // that cannot be loaded gets no preview either.
    const Picture preview = read_picture("preview.png"), back = read_picture("back.png");
    // Right of the list, where only a preview draws.
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 200; x < Picture::kWidth; ++x)
            ASSERT_EQ(preview.at(x, y), back.at(x, y)) << x << "," << y;
    }
}

TEST_F(SegaCd, ADiscIsSwappedThroughTheTrayScreen) {
    // The second disc has another label, so the panel can tell the two apart.
    const DemoDisc first, second = DemoDisc().relabel("DEMO DISC 2");
    write_file("discs/1.iso", first.iso);
    write_file("discs/2.bin", second.raw_image());

    Script script;
    // The first START opens the tray. Its recording begins 200 ms later, when the music should
    // have stopped.
    script.wait(kBootMilliseconds).tap("START").wait(200).audio("open.wav").wait(100).shot("open.png");
    // Beginning a new recording ends the one before, which keeps open.wav free of later sound.
    // With the tray open, START leads to the tray screen; A opens the browser there, and DOWN goes
    // from 1.iso to 2.bin.
    script.audio("swapped.wav").tap("START").shot("tray.png").tap("A").tap("DOWN").tap("A");
    script.wait(kBootMilliseconds).shot("swapped.png").audio("rest.wav");
    // Opens the tray again and takes the second line of its screen, which leaves the drive empty.
    script.tap("START").wait(200).tap("START").tap("DOWN").tap("A").wait(200).shot("empty.png");
    play(script, {"discs/1.iso"});

    EXPECT_EQ(Panel("open.png").disc, "TRAY OPEN");
    EXPECT_TRUE(shows("open.png", "CD tray opened"));
    EXPECT_EQ(peak_of(read_recording("open.wav").samples), 0);
    EXPECT_TRUE(cursor_is_on("tray.png", "Carregar nova imagem do CD"));

    EXPECT_EQ(Panel("swapped.png").disc, "DEMO DISC 2");
    EXPECT_EQ(Panel("swapped.png").backup_ram, "BOOTS 001 SAVES 00");
    expect_running("swapped.png", second);
    // The picture has to be that of the second disc, not one the first would match as well.
    EXPECT_LT(first.find_picture(read_picture("swapped.png")).percent, kLikenessByCpu);
    expect_opening_notes("swapped.wav");

    EXPECT_EQ(Panel("empty.png").disc, "NO DISC");
}

TEST_F(SegaCd, BackupRamSurvivesResetsAndRestarts) {
    CdWalk walk;
    walk.wait(kBootMilliseconds);
    // The first run boots, saves and boots again: two boots and one save. The restart below makes
    // the third boot.
    walk.save().reset().wait(kBootMilliseconds).shot("reset.png");
    play_disc(walk);
    EXPECT_EQ(Panel("reset.png").backup_ram, "BOOTS 002 SAVES 01");
    expect_running("reset.png", DemoDisc());

    play_disc(Script().wait(400).shot("restarted.png"));
    EXPECT_EQ(Panel("restarted.png").backup_ram, "BOOTS 003 SAVES 01");
    EXPECT_EQ(Panel("restarted.png").cartridge, "NONE");
    EXPECT_EQ(stored_tally(0), std::pair(3, 1));
    // Without the RAM cartridge the file ends where the cartridge's part would begin.
    EXPECT_EQ(read_file("brm/demo.brm").size(), kCartridgeInFile);
}

TEST_F(SegaCd, NeitherAFullDiskNorAPowerCutCostsAFile) {
    emu_SetDefaultConfig();
    // The later runs save over a state that exists, and their script holds no key for answering a
    // question.
    currentConfig.frontOptions &= ~kFrontConfirmSave;
    store_config("vexaconfig.bin");
    const Script booting = Script().wait(kBootMilliseconds);
    // Copies booting before adding to it, because a step changes the script it is called on and
    // booting is used again below.
    const Script saving = Script(booting).hold("L", 50);
    play_disc(saving);
    const auto files = [] { return std::pair(read_file("brm/demo.brm"), read_file("mds/demo.mds.gz")); };
    const auto before = files();

    // A full disk makes the writes fail, but the run must still end normally and say so.
    const Outcome full = try_to_play(saving, {"demo.iso"}, Disk::kFull);
    EXPECT_EQ(full.status, 0);
    EXPECT_TRUE(full.printed("Failed to write SRAM/BRAM.\n"));
    // Each cut leaves behind the file that it came in the middle of.
    try_to_play(saving, {"demo.iso"}, Disk::kPowerCut);
    EXPECT_TRUE(file_exists("mds/demo.mds.gz.tmp"));
    // This script saves no state, so the cut falls in the writing of the backup RAM.
    try_to_play(booting, {"demo.iso"}, Disk::kPowerCut);
    EXPECT_TRUE(file_exists("brm/demo.brm.tmp"));
    // New data goes to a .tmp file first, so a cut there leaves the finished files as they were,
    // byte for byte.
    EXPECT_TRUE(files() == before);

    // The stored tally still stands at one boot, so this is the second; the three disturbed runs
    // left no count. Loading the state brings back its own count of one.
    play_disc(Script(booting).shot("restarted.png").hold("R", 50).wait(100).shot("loaded.png"));
    EXPECT_EQ(Panel("restarted.png").backup_ram, "BOOTS 002 SAVES 00");
    EXPECT_EQ(Panel("loaded.png").backup_ram, "BOOTS 001 SAVES 00");
}

TEST_F(SegaCd, NoSwitchingOfTheRamCartridgeLosesASave) {
    store_options(0);  // or the first run would store its own

    // Switched on in mid-game, the cartridge comes with the next reset; the backup RAM saves meanwhile.
    CdWalk switched_on;
    switched_on.wait(1000);
    // No reset follows, so the save lands in the backup RAM, and its tally becomes one boot and
    // one save.
    play_disc(switched_on.toggle(kRamCartridgeLine).save());
    EXPECT_EQ(stored_tally(0), std::pair(1, 1));

    CdWalk with_resets;
    // The option starts switched off in this run too, so this toggle switches it on. The start is
    // boot 2 for the backup RAM; the reset is boot 3 there and boot 1 for the cartridge.
    with_resets.toggle(kRamCartridgeLine).reset().wait(700);
    // Both tallies count the save, and the reset makes boot 2 for the cartridge and boot 4 for the
    // backup RAM.
    with_resets.save().reset().shot("kept.png").wait(700);
    // Switched off in mid-game, the cartridge stays in for the rest of the run: the save and the
    // last reset still count, which gives it 3 boots and 2 saves, and the backup RAM 5 and 3.
    with_resets.toggle(kRamCartridgeLine).save().reset();
    play_disc(with_resets);
    EXPECT_EQ(Panel("kept.png").cartridge, "BOOTS 002 SAVES 01");
    EXPECT_EQ(stored_tally(0), std::pair(5, 3));
    EXPECT_EQ(stored_tally(kCartridgeInFile), std::pair(3, 2));

    // A run without the cartridge leaves its part of the file alone, until it is put back in.
    CdWalk put_back;
    put_back.wait(300).shot("without.png");
    // This run's start is boot 6 for the backup RAM. The reset is boot 7 there and boot 4 for the
    // cartridge, whose 2 saves are unchanged.
    put_back.toggle(kRamCartridgeLine).reset().shot("back.png");
    play_disc(put_back);
    EXPECT_EQ(Panel("without.png").cartridge, "NONE");
    EXPECT_EQ(Panel("back.png").cartridge, "BOOTS 004 SAVES 02");

    // With the option stored, the cartridge is in from the start, so one boot counts for both: 8
    // for the backup RAM and 5 for the cartridge.
    store_options(kOptionCdRamCartridge);
    play_disc(Script().wait(400).shot("from-the-start.png"));
    EXPECT_EQ(Panel("from-the-start.png").backup_ram, "BOOTS 008 SAVES 03");
    EXPECT_EQ(Panel("from-the-start.png").cartridge, "BOOTS 005 SAVES 02");
}

}  // namespace
