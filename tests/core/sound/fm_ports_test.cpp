/*
 * Drives the FM chip through its ports and checks what is stored, when the timers raise their
 * status and what is heard after a restore. save() and load() copy the whole register block, and
 * load() then calls FmRestoreRegs() so that the chip follows the copied bytes. Each test calls
 * start_sound() before its first write.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/sound/fm.h"
#include "core/sound/sound.h"
#include "tests/core/sound/sound_rig.h"

namespace {

using SavedBlock = std::array<uint8_t, kFmRegsSize>;

SavedBlock save() {
    SavedBlock block;
    std::memcpy(block.data(), FmRegs(), block.size());
    return block;
}

void load(const SavedBlock& block) {
    std::memcpy(FmRegs(), block.data(), block.size());
    FmRestoreRegs();
}

// Gives up after more lines than the slowest timer takes.
int lines_until_status() {
    // The result is 0 if the status is already up, and 2000 if it did not come in time.
    int lines = 0;
    for (; fm_status() == 0 && lines < 2000; ++lines) VexaSoundLine(0);
    return lines;
}

Samples play_key(int channel, int op) {
    fm_keys(channel, key_of(op));
    Samples heard = play(6);
    fm_keys(channel, 0);
    play(1);
    return heard;
}

TEST(FmPorts, DataGoesOnlyToThePartThatWasAddressed) {
    start_sound();
    SavedBlock expected = save();
    // Port 2 addresses the second part, so data through port 1 is dropped. 0x4003 acts as port 3,
    // and its value lands at 0x100 + 0x30. Byte 0x200 of the block notes the part.
    FmWrite(2, 0x30);
    EXPECT_EQ(FmWrite(1, 0x71), 0);
    EXPECT_EQ(FmWrite(0x4003, 0x52), 1);
    expected[0x130] = 0x52;
    expected[0x200] = 1;
    EXPECT_EQ(save(), expected);

    FmWrite(0, 0x30);
    EXPECT_EQ(FmWrite(3, 0x71), 0);
    expected[0x200] = 0;
    EXPECT_EQ(save(), expected);
}

TEST(FmPorts, WritesTellWhetherTheyCanBeHeard) {
    start_sound();
    for (const int reg : {0x21, 0x22, 0x28, 0x30, 0x8e, 0xa2, 0xa8, 0xb0, 0x1b6, 0x1a8}) {
        EXPECT_EQ(fm_write(reg, 0), 1) << std::hex << reg;
    }
    // 0xa4 and 0xac only latch the high bits of a pitch, which wait for the low byte. Low bits of
    // 3, as in 0x33, 0xb7 and the key value 0xf3 below, name no channel.
    for (const int reg : {0x00, 0x24, 0x27, 0x2a, 0x2b, 0x33, 0x90, 0xa4, 0xac, 0xb7, 0xb8, 0x128, 0x1ac}) {
        EXPECT_EQ(fm_write(reg, 0), 0) << std::hex << reg;
    }
    EXPECT_EQ(fm_write(0x28, 0xf3), 0);
}

TEST(FmTimers, OverflowAfterTheirPeriodEvenIfNeverSet) {
    // A line is worth 64 units, a step of timer A 18 and one of timer B 288. 0xc0 in 0x24 stands
    // for 768 of 1024, which leaves 256 steps or 72 lines. Mode 0x03 runs the timers without their
    // flags and 0x0c allows the flags without running, so both waits end at 2000.
    const struct {
        int reg, value, mode, lines, status;
    } cases[] = {
        {0x24, 0xc0, 0x05, 256 * 18 / 64, 1},  {0x25, 0x03, 0x05, 1021 * 18 / 64 + 1, 1},
        {0x26, 0xc8, 0x0a, 56 * 288 / 64, 2},  {0x21, 0x00, 0x05, 1024 * 18 / 64, 1},
        {0x21, 0x00, 0x0a, 256 * 288 / 64, 2}, {0x26, 0xc8, 0x03, 2000, 0},
        {0x26, 0xc8, 0x0c, 2000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.reg << " mode " << c.mode);
        start_sound();
        VexaSoundBuffer = nullptr;
        fm_write(c.reg, c.value);
        fm_write(0x27, c.mode);
        EXPECT_EQ(lines_until_status(), c.lines);
        EXPECT_EQ(fm_status(), c.status);
        // Bits 4 and 5 clear the flags of A and B: status 2 becomes 0x20.
        fm_write(0x27, c.status << 4);
        EXPECT_EQ(fm_status(), 0);
    }
}

TEST(FmTimers, OnlyANewValueRestartsTheCount) {
    // Writing 0xc8 again leaves 252 - 100 = 152 lines to go. 0xc0 starts afresh with 64 steps,
    // which take 288 lines.
    for (const int second : {0xc8, 0xc0}) {
        start_sound();
        fm_write(0x26, 0xc8);
        fm_write(0x27, 0x0a);
        for (int line = 0; line < 100; ++line) VexaSoundLine(0);
        fm_write(0x26, second);
        EXPECT_EQ(lines_until_status(), second == 0xc8 ? 252 - 100 : 288);
    }
}

TEST(FmTimers, AStoppedTimerHoldsItsCount) {
    start_sound();
    fm_write(0x26, 0xc8);  // 56 * 288 / 64 = 252 lines
    fm_write(0x27, 0x0a);
    for (int line = 0; line < 100; ++line) VexaSoundLine(0);
    fm_write(0x27, 0x08);
    for (int line = 0; line < 500; ++line) VexaSoundLine(0);
    EXPECT_EQ(fm_status(), 0);
    fm_write(0x27, 0x0a);
    EXPECT_EQ(lines_until_status(), 252 - 100);
}

TEST(FmTimers, PeriodShorterThanALineBuildsUpNoBacklog) {
    start_sound();
    fm_write(0x24, 0xff);
    // One step of 18 units is the whole period, so the timer overflows at least three times a
    // line.
    fm_write(0x25, 0x03);
    fm_write(0x27, 0x05);
    play(1);
    EXPECT_EQ(fm_status(), 1);
    EXPECT_LT(FmChip.timers.a.counter, 18);
}

TEST(FmRestore, GivesEachChannelAndSpecialSlotItsOwnPitch) {
    // These give nine pitches, for six channels and three special slots. Slot 0 gets block 4 and
    // 1320, or 0x528, so 0xac takes 0x25 and 0xa8 takes 0x28.
    const auto block = [](int i) { return 2 + i % 4; };
    const auto fnum = [](int i) { return 300 + 170 * i; };
    start_sound();
    for (int channel = 0; channel < 6; ++channel) fm_organ(channel, block(channel), fnum(channel));
    fm_write(0x27, 0x40);
    for (int slot = 0; slot < 3; ++slot) {
        fm_write(0xac + slot, block(6 + slot) << 3 | fnum(6 + slot) >> 8);
        fm_write(0xa8 + slot, fnum(6 + slot) & 0xff);
    }
    const SavedBlock saved = save();
    start_sound();
    load(saved);
    EXPECT_EQ(save(), saved);

    for (int channel = 0; channel < 6; ++channel) {
        // Operator 4 follows the channel's own pitch, even on channel 2 in its special mode.
        EXPECT_PITCH(play_key(channel, 4), fm_pitch_hz(block(channel), fnum(channel))) << channel;
    }
    const int operator_of_slot[] = {3, 1, 2};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_PITCH(play_key(2, operator_of_slot[slot]), fm_pitch_hz(block(6 + slot), fnum(6 + slot)))
            << slot;
    }
}

TEST(FmRestore, KeepsAPitchThatCameThroughAnotherChannelsLatch) {
    start_sound();
    fm_organ(4, 1, 0x100);
    fm_tune(0, 4, 0x269);
    // The high bits come from the latch as channel 0 left it, block 4 and 0x200, which makes
    // 0x280. Rebuilt from channel 4's own registers after the next write, the pitch would be block
    // 7 and 0x780.
    fm_write_channel(4, 0xa0, 0x80);
    fm_write_channel(4, 0xa4, 0x3f);  // latched, but not in effect
    EXPECT_PITCH(play_key(4, 1), fm_pitch_hz(4, 0x280));
    load(save());
    EXPECT_PITCH(play_key(4, 1), fm_pitch_hz(4, 0x280));
}

TEST(FmRestore, KeysHeldBeforeTheLoadDoNotSwallowTheNextNote) {
    start_sound();
    fm_organ(1, 4, 0x269);
    const SavedBlock saved = save();
    fm_keys(1, key_of(1));
    play(1);
    // If the load left the key down, the next key-on would be no change and start no new note.
    load(saved);
    EXPECT_EQ(peak_of(play(1)), 0);
    EXPECT_EQ(peak_of(play_key(1, 1)), kFmFullScale);
}

}  // namespace
