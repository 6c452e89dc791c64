/*
 * Drives the video chip's data, control and counter ports as the 68000 would, then checks the
 * values read, the chip's memories and registers, and the CPU's clock. A command of two control
 * words picks a memory and an address, and data accesses then step that address by the increment
 * register. A half-sent command is state that the next access settles, so the order of accesses
 * matters. Status bits, beam counters, FIFO stalls and interrupts use the CPU's cycle counters,
 * which the tests set directly.
 */
#include "tests/core/video/video_rig.h"
#include "tests/support/captured_log.h"

namespace {

using Ports = VideoRig;

uint16_t read_word(int access, int address) {
    send_command(access, address);
    return VexaVdpRead(kDataPort);
}

TEST_F(Ports, WriteAndReadBackEachMemory) {
    // The second word runs past the end of VRAM to address 0. Likewise VSRAM goes on from 0x7e to
    // 0, and CRAM address 0x84 means 0x04.
    write_words(kAccessVramWrite, 0xfffe, {0x1234, 0x5678});
    EXPECT_EQ(read_word(kAccessVramRead, 0xfffe), 0x1234);
    EXPECT_EQ(VexaVdpRead(kDataPort + 2), 0x5678);
    EXPECT_EQ(Vexa.vram[0], 0x5678);

    // An odd address swaps the bytes of the word, which lands on the even address below.
    write_words(kAccessVramWrite, 0x4001, {0xabcd});
    EXPECT_EQ(read_word(kAccessVramRead, 0x4000), 0xcdab);

    write_words(kAccessVsramWrite, 0x7e, {1, 2});
    EXPECT_EQ(read_word(kAccessVsramRead, 0x7e), 1);
    EXPECT_EQ(Vexa.vsram[0], 2);
    EXPECT_EQ(Vexa.m.paletteDirty, kPaletteClean);

    write_words(kAccessCramWrite, 0x84, {0xffff});
    EXPECT_EQ(read_word(kAccessCramRead, 0x04), 0xffff);
    EXPECT_EQ(Vexa.m.paletteDirty, kPaletteWritten);
}

TEST_F(Ports, AccessOfTheWrongKindOnlyMovesTheAddress) {
    CapturedLog log;
    // The failed read still steps the address from 0x20 to 0x22, and the failed write below takes
    // it to 0x24. Word 0x11 is the one at 0x22.
    EXPECT_EQ(read_word(kAccessVramWrite, 0x20), 0);
    EXPECT_TRUE(log.contains("VDP read with bad type 1\n"));

    set_register(31, 0x55);  // any register write cancels a write command
    VexaVdpWrite(kDataPort, 0xdead);
    EXPECT_EQ(Vexa.vram[0x11], 0x1111);
    EXPECT_EQ(Vexa.video.addr, 0x24);

    VexaVdpWrite(0xc0000c, 0x8f07);
    EXPECT_EQ(VexaVdpRead(0xc00010), 0);
    EXPECT_EQ(Vexa.video.addr, 0x24);
    EXPECT_EQ(Vexa.video.reg[kRegIncrement], 2);
}

TEST_F(Ports, HalfACommandIsCompletedByDataAndDroppedByAStatusRead) {
    send_command(kAccessVramWrite, 0x8000);
    VexaVdpWrite(kControlPort, 0x4010);
    // The data write ends the command with the upper address bits of the one before, so 0x0010
    // becomes 0x8010.
    VexaVdpWrite(kDataPort, 0xbeef);
    EXPECT_EQ(Vexa.vram[0x8010 / 2], 0xbeef);

    VexaVdpWrite(kControlPort, 0x4020);
    // The register write is the word 0x8f01. Its low bits, 01, add 0x4000 to the 0x0020 of the
    // first half.
    set_register(kRegIncrement, 1);  // taken as the second word
    EXPECT_EQ(Vexa.video.addr, 0x4020);
    EXPECT_EQ(Vexa.video.reg[kRegIncrement], 2);

    VexaVdpWrite(kControlPort, 0x4030);
    VexaVdpRead(kControlPort);
    set_register(kRegIncrement, 1);
    EXPECT_EQ(Vexa.video.addr, 0x4020);
    EXPECT_EQ(Vexa.video.reg[kRegIncrement], 1);
}

TEST_F(Ports, StatusAddsTheConditionsOfTheMoment) {
    Vexa.video.status = 0x3500;
    // Horizontal blanking, the bit 4, begins when 87 cycles are left.
    VexaCpu.cycles_left = 88;
    EXPECT_EQ(VexaVdpRead(kControlPort), 0x3500);
    EXPECT_EQ(VexaVdpRead(kControlPort), 0x3400);  // a full FIFO is reported once

    VexaCpu.cycles_left = 87;
    EXPECT_EQ(VexaVdpRead(kControlPort), 0x3404);
    set_register(kRegMode2, 0);
    EXPECT_EQ(VexaVdpRead(kControlPort), 0x340c);
    VexaOptions = kOptionFastRenderer;
    EXPECT_EQ(VexaVdpRead(kControlPort), 0x342c);
    Vexa.video.pendingInts = kPendingVint;
    EXPECT_EQ(VexaVdpRead(kControlPort), 0x34ac);
    EXPECT_EQ(Vexa.video.status, 0x3400u);
}

TEST_F(Ports, CountersFollowTheBeam) {
    const struct {
        bool pal;
        int mode4, line, cycle, counters;
    } cases[] = {
        {false, 1, 0, 0, 0x0007},     {false, 1, 234, 403, 0xeab0}, {false, 1, 235, 404, 0xe5e4},
        {false, 1, 261, 488, 0xff07}, {true, 0, 258, 0, 0x0205},    {true, 0, 259, 404, 0xcbe8},
        {false, 7, 100, 0, 0xc807},   {false, 7, 130, 0, 0x0507},   {false, 3, 130, 0, 0x8207},
    };
    for (const auto& c : cases) {
        Vexa.m.pal = c.pal;
        set_register(kRegMode4, c.mode4);
        Vexa.m.scanline = c.line;
        VexaCpu.cycles_left = kCyclesPerLine - c.cycle;
        EXPECT_EQ(VexaVdpRead(kCounterPort), c.counters) << "line " << c.line;
    }
}

TEST_F(Ports, CountersOfTheChunkedLoopComeFromTheClock) {
    Vexa.m.scanline = kChunkedFrame;
    Vexa.m.readCounter = 0x42;
    VexaCpuCyclesTarget = 30000;
    VexaCpu.cycles_left = 30000 - 100 * 256;
    EXPECT_EQ(VexaVdpRead(kCounterPort), 52 << 8 | 0x42);  // 25,600 / 487.2

    // The line stops at 311 however far the clock has run; 311 - 6 = 305 leaves 49 in the byte.
    VexaCpu.cycles_left = -1000000;  // as after long transfers
    EXPECT_EQ(VexaVdpRead(kCounterPort) >> 8, (311 - 6) & 0xff);
}

TEST_F(Ports, FullFifoHoldsThe68000Up) {
    Vexa.video.status = kStatusFifoEmpty;
    write_words(kAccessVramWrite, 0, {0, 0, 0});
    EXPECT_EQ(Vexa.video.status, 0u);
    // The fourth word fills the FIFO, and the fifth costs the CPU 32 cycles.
    VexaVdpWrite(kDataPort, 0);
    EXPECT_EQ(Vexa.video.status, kStatusFifoFull);
    EXPECT_EQ(VexaCpuCyclesDone, 0);
    VexaVdpWrite(kDataPort, 0);
    EXPECT_EQ(VexaCpuCyclesDone, 32);

    VexaCpuCyclesDone = 460;
    // The run ends at the stall, so the 20 cycles not used come off the counter, which gives 472.
    VexaCpu.cycles_left = 20;
    VexaVdpWrite(kDataPort, 0);
    EXPECT_EQ(VexaCpu.cycles_left, 0);
    EXPECT_EQ(VexaCpuCyclesDone, 460 + 32 - 20);
}

TEST_F(Ports, FifoIsFreeOutsideTheActiveDisplay) {
    void (*const exemptions[])() = {
        [] { Vexa.video.status = kStatusVblank; },
        [] { set_register(kRegMode2, 0); },
        [] { Vexa.m.scanline = kChunkedFrame; },
        [] { VexaOptions = kOptionNoVdpFifo; },
    };
    for (const auto exempt : exemptions) {
        reset();
        Vexa.video.status = 0;
        exempt();
        write_words(kAccessVramWrite, 0, {0, 0, 0, 0, 0, 0});
        EXPECT_EQ(Vexa.video.fifoCount, 0);
    }
}

TEST_F(Ports, EnablingAPendingInterruptRaisesItSoon) {
    // The run is cut to 24 cycles, and the 76 given up come off the done counter, 300 to 224. In
    // the last case the pending interrupt is not the one enabled, so nothing moves.
    const struct {
        int pending, number, value, level, cycles_left;
    } cases[] = {
        {kPendingVint | kPendingHint, kRegMode2, kMode2VintEnable, 6, 24},
        {kPendingVint | kPendingHint, kRegMode1, kMode1HintEnable, 4, 24},
        {kPendingHint, kRegMode2, kMode2VintEnable, 0, 100},
    };
    for (const auto& c : cases) {
        reset();
        Vexa.video.pendingInts = c.pending;
        VexaCpuCyclesDone = 300;
        VexaCpu.cycles_left = 100;
        set_register(c.number, c.value);
        EXPECT_EQ(VexaCpu.irql, c.level);
        EXPECT_EQ(VexaCpu.cycles_left, c.cycles_left);
        EXPECT_EQ(VexaCpuCyclesDone, 300 - (100 - c.cycles_left));
    }
}

TEST_F(Ports, DisablingWithdrawsOnlyAMaskedInterrupt) {
    VexaCpu.irql = kVintLevel;
    // With mask 3 the CPU can still take level 6, so the request stands. Mask 7 holds it back, and
    // then it is withdrawn.
    M68kIntMask = 3;
    set_register(kRegMode2, 0);
    EXPECT_EQ(VexaCpu.irql, kVintLevel);

    M68kIntMask = 7;
    set_register(kRegMode2, 0);
    EXPECT_EQ(VexaCpu.irql, 0);
}

TEST_F(Ports, InterleavedCpusKeepTimeInTheDoneCounter) {
    VexaHardware = kHardwareCd;
    VexaOptions = kOptionCdBetterSync;
    // The 404 cycles done put the beam at 0xe4. The interrupt is brought near by moving this
    // counter to 24 short of the line's end, while cycles_left stays at a full line.
    VexaCpuCyclesDone = 404;
    EXPECT_EQ(VexaVdpRead(kCounterPort), 0x00e4);
    EXPECT_TRUE(VexaVdpRead(kControlPort) & kStatusHblank);

    Vexa.video.pendingInts = kPendingVint;
    set_register(kRegMode2, kMode2VintEnable);
    EXPECT_EQ(VexaCpuCyclesDone, kCyclesPerLine - 24);
    EXPECT_EQ(VexaCpu.cycles_left, kCyclesPerLine);
}

}  // namespace
