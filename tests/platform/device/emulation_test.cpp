/*
 * Plays games on a simulated clock and checks pacing, sound, texts and stored files. play_for runs
 * the real loop, which calls the hooks in world; a hook changes the clock or the buttons at a
 * chosen frame. The counters in world then tell how many frames were shown and heard. The flip
 * count holds one flip beyond those of the frames, hence the 1 in the sums.
 */
#include "platform/device/emulation.h"

#include <algorithm>

#include "core/cd/mcd_state.h"
#include "core/save_ram.h"
#include "core/sound/sound.h"
#include "platform/common/config.h"
#include "platform/common/notice.h"
#include "platform/common/save_files.h"
#include "platform/common/screen.h"
#include "tests/platform/device/handheld_test.h"

namespace {

class Emulation : public HandheldTest {
protected:
    Emulation() { start(Cartridge()); }

    static int frames() { return static_cast<int>(Vexa.m.frame); }
    static bool shows_fps(std::string_view text) { return shows_text(text, 260, 232, 320); }

    // The hook captures by value because it outlives this call. The time it adds counts in the
    // end-of-play check of the same button reading.
    static void stall_at(int frame, int milliseconds) {
        world.on_poll = [=] {
            if (frames() == frame) world.time += milliseconds * 1000;
        };
    }
};

TEST_F(Emulation, AFixedFrameskipKeepsTheSpeedAndTheSound) {
    currentConfig.frameskip = 2;
    play_for(1200);
    // 1200 ms at 60 frames a second are 72 frames. Two are skipped for each one drawn, which
    // leaves 24 flips.
    EXPECT_NEAR(frames(), 72, 1);
    EXPECT_NEAR(world.flips, 1 + 24, 1);
    EXPECT_EQ(world.sound_writes, frames());
}

TEST_F(Emulation, AFixedFrameskipWithoutSoundIsNotPaced) {
    currentConfig.frameskip = 0;
    currentConfig.frontOptions &= ~kFrontSound;
    play_for(50);
    // Reading the buttons takes 1 ms and nothing else waits here, so 50 ms give 50 frames.
    EXPECT_EQ(frames(), 50);
    EXPECT_EQ(world.sound_writes, 0);
}

TEST_F(Emulation, PerfectVsyncKeepsTheSpeed) {
    currentConfig.frontOptions |= kFrontPerfectVsync;
    // The clock starts at ten seconds, a whole number of sixtieths, so 5 ms more begin play inside
    // a display period instead of on its edge.
    world.time += 5000;
    play_for(1200);
    EXPECT_NEAR(frames(), 72, 1);
}

TEST_F(Emulation, AShortStallIsCaughtUpWithUndrawnFrames) {
    // Frame 5 ends at 205 ms, when the six slots from 100 to 200 ms have passed. Four of them are more
    // than two slots late, and are not heard either.
    stall_at(5, 120);
    play_for(500);
    EXPECT_NEAR(frames(), 30, 1);
    EXPECT_EQ(frames() - (world.flips - 1), 6);
    EXPECT_EQ(frames() - world.sound_writes, 4);
}

TEST_F(Emulation, ALongStallIsNotCaughtUp) {
    stall_at(5, 400);
    play_for(600);
    // The 400 ms of the stall are given up: the other 200 ms hold 12 frames, all of them drawn.
    EXPECT_NEAR(frames(), 12, 2);
    EXPECT_EQ(world.flips - 1, frames());
}

TEST_F(Emulation, ASecondThatFallsALittleShortGetsOneMoreFrame) {
    currentConfig.frameskip = 0;
    const struct {
        int frame_time, extra_frames;
        const char* text;
    } cases[] = {{17700, 1, "57/57"}, {18300, 0, "55/55"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        start(Cartridge());
        world = {};
        // The button reading adds the missing 1 ms. A second then holds 1000000 / 17700 = 56.5
        // frames, shown as 57, or 54.6, shown as 55.
        world.on_poll = [&] { world.time += c.frame_time - 1000; };
        play_for(1100);
        EXPECT_EQ(frames() - (world.flips - 1), c.extra_frames);
        EXPECT_TRUE(shows_fps(c.text));
    }
}

TEST_F(Emulation, ANoticeLastsTwoSecondsAndLeavesNothingOfALongerOne) {
    currentConfig.frameskip = 9;
    show_notice("LOAD FAILED (missing file)");
    world.on_poll = [] {
        if (frames() == 20) show_notice("LOAD FAILED");
    };
    std::string seen;
    world.on_flip = [&] {
        if (frames() == 20) seen += shows_text("LOAD FAILED (missing file)") ? "long " : "? ";
        // The second notice comes at frame 20 and lasts 120 frames, to about frame 140, so 130 and
        // 160 lie on either side of its end.
        if (frames() == 130) seen += shows_text("LOAD FAILED") ? "short " : "? ";
        if (frames() == 160) seen += shows_text("") ? "none" : "?";
    };
    play_for(2700);
    EXPECT_EQ(seen, "long short none");
}

TEST_F(Emulation, SavingShowsForOneFrameBeforeItsOutcome) {
    noticeTime = {};
    world.on_poll = [] { world.held[front::kL] = frames() == 2; };
    std::string seen;
    world.on_flip = [&] {
        if (frames() == 3) seen += shows_text("SAVING GAME") ? "saving " : "? ";
        if (frames() == 4) seen += shows_text("GAME SAVED") ? "saved" : "?";
    };
    play_for(100);
    EXPECT_EQ(seen, "saving saved");
}

TEST_F(Emulation, SoundFollowsTheSettingsOfEachStretchOfPlay) {
    const auto samples_a_frame = [] {
        world = {};
        play_for(100);
        return static_cast<double>(world.samples) / world.sound_writes;
    };
    // 22050 Hz at 60 frames a second gives 367.5 samples, doubled for stereo.
    EXPECT_NEAR(samples_a_frame(), 2 * 367.5, 1);
    VexaOptions &= ~kOptionStereo;
    VexaSampleRate = 44100;
    EXPECT_NEAR(samples_a_frame(), 735, 1);

    // A reset while the sound is off sets the chips up for another rate.
    currentConfig.frontOptions ^= kFrontSound;
    VexaSampleRate = 8000;
    emu_GameReset();
    play_for(20);
    currentConfig.frontOptions ^= kFrontSound;
    VexaSampleRate = 44100;
    EXPECT_NEAR(samples_a_frame(), 735, 1);
}

TEST_F(Emulation, LeavingWritesSaveRamAndLeavesThePictureIn16Bits) {
    start(Cartridge().battery_ram(0x200000, 0x2000ff).program({op::write8(0x200000, 7), op::spin()}));
    Vexa.cram[0] = 0x000e;
    play_for(50);
    EXPECT_TRUE(shows_text("Writing SRAM/BRAM.."));
    // The file ends after the 7, although the cartridge's range is 256 bytes long.
    EXPECT_EQ(read_file("srm/Game.srm"), Bytes{7});
    EXPECT_EQ(screen_line16(8)[0], 0xe000);
    EXPECT_EQ(screen_line16(231)[319], 0xe000);
    EXPECT_EQ(screen_line16(7)[319], 0);
}

TEST_F(Emulation, LeavingTakesTheTextsOutOfARaisedPicture) {
    currentConfig.frontOptions |= kFront16Bit;
    currentConfig.displayMode = kDisplayRaised;
    play_for(50);
    ASSERT_TRUE(shows_text("NTSC SYSTEM / 60 FPS", 4, 224));
    // The display still holds the last frame with its text, while the drawing buffer must have no
    // white left in those lines.
    EXPECT_EQ(std::count(screen_line16(224), screen_line16(232), 0xffff), 0);
}

TEST_F(Emulation, ARamCartridgeThatAppearsAtAResetHoldsItsStoredData) {
    write_file("brm/Disc.brm", Bytes(0x12000, 7));
    start_disc();
    mcd().bram[0] = 1;
    VexaSaveRam.changed = 1;
    VexaOptions |= kOptionCdRamCartridge;
    emu_GameReset();
    ASSERT_TRUE(VexaSaveRam.data);
    EXPECT_EQ(VexaSaveRam.data[0x11fff], 7);

    VexaSaveRam.data[0x2000] = 2;
    // A second reset must not bring back the file's contents, or the 2 that is not stored yet
    // would be lost.
    emu_GameReset();
    EXPECT_TRUE(flush_battery());
    Bytes expected(0x12000, 7);
    expected[0] = 1;
    expected[0x2000] = 2;
    EXPECT_EQ(read_file("brm/Disc.brm"), expected);
}

}  // namespace
