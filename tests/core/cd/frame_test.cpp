/*
 * Runs whole frames and checks what is shared out during them: the cycles of both CPUs, drive
 * ticks, sound and timers. Small programs leave counters in memory or in the shared registers, and
 * the tests read them afterwards. use_region() resets the core, which also holds the sub CPU
 * again, so it has to come before start_sub_cpu().
 */
#include <climits>

#include "core/bulk_work.h"
#include "core/cd/drive.h"
#include "core/cd/gate_array.h"
#include "core/sound/sound.h"
#include "core/video/registers.h"
#include "tests/core/cd/cd_console.h"
#include "tests/support/audio.h"

namespace {

struct CdFrame : CdConsole {
    static void use_region(int region) {
        VexaRegionForce = region;
        VexaCoreReset(0);
    }
};

TEST_F(CdFrame, GivesEachCpuItsCyclesAndAHeldOneNone) {
    for (const uint32_t sync : {0U, kOptionCdBetterSync}) {
        for (const int lines : {262, 312}) {
            SCOPED_TRACE(testing::Message() << "sync " << sync << ", lines " << lines);
            VexaOptions = kDefaultOptions | sync;
            use_region(lines == 312 ? kRegionEurope : kRegionUsa);
            run_frames(1);
            EXPECT_EQ(VexaSubCpuCyclesTarget, 0);

            start_sub_cpu({op::spin()});
            run_frames(2);
            // The counters start over with each frame, so two frames still end at the total of
            // one, 488 * 262 = 127,856 for a main CPU with 262 lines. The last instruction may
            // overrun the target but not fall short of it, hence 0 to 10 cycles more.
            EXPECT_EQ(VexaCpuCyclesTarget, 488 * lines);
            EXPECT_EQ(VexaSubCpuCyclesTarget, 795 * lines);
            EXPECT_NEAR(VexaCpuCyclesDone, 488 * lines + 5, 5);
            EXPECT_NEAR(VexaSubCpuCyclesDone, 795 * lines + 5, 5);
        }
    }
}

TEST_F(CdFrame, ASubCpuThatRearrangesWordRamWithoutEndWaitsForTheNextFrame) {
    constexpr uint32_t kTurns = 0x1000;
    // A turn switches the mode twice, and each switch rearranges the whole Word RAM.
    constexpr int kAllowed = kBulkBytesPerFrame / (2 * kWordRamSize);
    for (const uint32_t sync : {0U, kOptionCdBetterSync}) {
        VexaOptions = kDefaultOptions | sync;
        VexaSubCpuCyclesDone = VexaSubCpuCyclesTarget;
        start_sub_cpu(
            {op::write8(0xff8003, 4), op::write8(0xff8003, 0), op::increment16(kTurns), op::jump(kSubEntry)});
        run_frames(1);
        ASSERT_NEAR(VexaCdSubRead16(kTurns), kAllowed, 1);
        run_frames(2);
        EXPECT_GT(VexaCdSubRead16(kTurns), kAllowed + 1);
    }
}

// The main CPU counts, and the sub CPU echoes the count for it to wait on.
TEST_F(CdFrame, BetterSyncLetsTheCpusTalkWithinALine) {
    const Words await_echo = {0x3039, 0x00a1, 0x2010, 0xb079, 0x00a1, 0x2020, 0x66f8};
    const auto exchanges = [&](uint32_t sync) {
        VexaOptions = kDefaultOptions | sync;
        boot(Cartridge(kBiosSize).program(
            {op::increment16(0xa12010), await_echo, op::jump(Cartridge::kEntry)}));
        start_sub_cpu({op::copy16(0xff8020, 0xff8010), op::jump(kSubEntry)});
        run_frames(1);
        return VexaCdMainRead16(0xa12020);
    };
    // Without the option the CPUs get about one exchange a line; with it, more than three.
    EXPECT_NEAR(exchanges(0), 262, 2);
    EXPECT_GT(exchanges(kOptionCdBetterSync), 3 * 262);
}

TEST_F(CdFrame, DriveTicksSeventyFiveTimesASecond) {
    insert_disc(1);
    for (const int frames : {60, 50}) {
        use_region(frames == 50 ? kRegionEurope : kRegionUsa);
        VexaSkipRender = kSkipPicture;
        command_drive("8");
        run_frames(frames);
        // The 75 ticks wind 10 sectors each, from the -150 to which the reset returns the head in
        // both rounds.
        EXPECT_EQ(cd.scd.lba, -150 + 75 * 10);
    }
}

// Each drawn line raises the DAC by one step, so what is heard may only rise by one step at a time.
TEST_F(CdFrame, DacSoundOfATallPalPictureComesInOrder) {
    alignas(4) static int16_t output[kSoundBufferSamples];
    static Samples heard;
    heard.clear();
    VexaSoundBuffer = output;
    VexaSoundHook = [](int samples) { heard.insert(heard.end(), output, output + 2 * samples); };
    VexaLineHook = [](int /*line*/, void* /*lineOut*/) {
        static uint8_t level;
        VexaCdMainWrite8(0xa04000, 0x2a);
        VexaCdMainWrite8(0xa04001, ++level);
        return 0;
    };
    use_region(kRegionEurope);
    Vexa.video.reg[kRegMode2] |= kMode2Tall;
    VexaCdMainWrite8(0xa04000, 0x2b);
    VexaCdMainWrite8(0xa04001, 0x80);
    run_frames(8);

    const Samples levels = left_side(heard);
    ASSERT_EQ(levels.size(), 8 * 441U);
    int jumps = 0;
    for (size_t i = 2 * 441; i < levels.size(); ++i) {
        // A DAC step is 64 in the output. When the level wraps from 255 to 0, the difference of
        // -255 becomes 1 as a byte, while a step back by one becomes 255 and counts as a jump.
        const uint8_t step = (levels[i] - levels[i - 1]) / 64;
        jumps += step > 1;
    }
    EXPECT_EQ(jumps, 0);
}

TEST_F(CdFrame, TimerInterruptsTheSubCpuAndTheStopwatchRuns) {
    constexpr uint32_t kHandler = kSubEntry + 6;
    start_sub_cpu({op::enable_interrupts(), op::spin(), op::increment16(0x4000), op::rte()});
    // Level 3 uses vector 27, at four bytes a vector. It is written after the program, which is
    // copied over the same memory.
    VexaCdSubWrite32(4 * (24 + 3), kHandler);
    set_gate8(0x33, 0x08);
    run_frames(1);
    EXPECT_EQ(VexaCdSubRead16(0x4000), 0);

    set_gate8(0x31, 100);
    set_gate16(0x0c, 0);
    run_frames(1);
    // A line adds 135,708 / 65,536, about 2.07, so 262 lines make 542 ticks, in which a period of
    // 100 ends five times.
    EXPECT_EQ(VexaCdMainRead16(0xa1200c), 262 * 135708 >> 16);
    EXPECT_EQ(VexaCdSubRead16(0x4000), 542 / 100);
}

TEST_F(CdFrame, AMaskedTimerWrapsInsteadOfReloading) {
    set_gate8(0x31, 1);
    step_timers();
    // One line takes more than the single tick that was set: 65,536 - 135,708 is -70,172, which
    // wraps at 24 bits.
    EXPECT_EQ(cd.m.timer_count, 0x1000000 + 0x10000 - 135708);
    EXPECT_EQ(VexaSubCpu.irql, 0);

    cd.m.timer_count = INT_MIN;  // from a savestate
    step_timers();
    EXPECT_GE(cd.m.timer_count, 0);
}

TEST_F(CdFrame, TrayHookMayChangeTheDiscInTheMiddleOfAnInstruction) {
    write_file("next.iso", disc_image(2));
    VexaCdTrayCloseHook = []() -> int { return Insert_CD("next.iso", 0) == 0; };
    // The long write completes the command with its upper half, which calls the hook. Its lower
    // half still has to reach 0x4c and 0x4d, and the program has to go on to its counter.
    start_sub_cpu(
        {op::write8(0xff8042, 12), op::write32(0xff804a, 0x00000055), op::increment16(0x4000), op::spin()});
    run_frames(1);
    EXPECT_EQ(cd.scd.status, 0x900);
    EXPECT_EQ(gate8(0x4d), 0x55);
    EXPECT_EQ(VexaCdSubRead16(0x4000), 1);
}

}  // namespace
