/*
 * Checks what a reset sets, keeps and clears, and what the debug text says about the result. The
 * reset tests insert a cartridge, or leave it out, and then look at the global state and the
 * version register. The text test fills that state with known values and compares the whole
 * report.
 */
#include <gtest/gtest.h>

#include "core/bus.h"
#include "core/cpu/m68k/m68k.h"
#include "core/debug_text.h"
#include "core/video/registers.h"
#include "core/z80_host.h"
#include "tests/support/console.h"

namespace {

struct Reset : testing::Test, Console {};

TEST_F(Reset, PicksRegionFromHeaderPreferenceAndForce) {
    // The preference is read one hex digit at a time from the lowest. For 0x812, 2 does not fit a
    // JUE cartridge, so 1 is taken and gives 0x20; for 0x184 with "J E ", 4 is passed over and 8
    // gives 0xe0. A forced region overrides the header. EUROPE counts as a word, as its U would
    // otherwise give 0xa0.
    const struct {
        const char* field;
        int preference;
        int force;
        uint8_t version;
    } cases[] = {
        {"JUE ", 0x184, 0, 0xa0}, {"JUE ", 0, 0, 0xe0},       {"JUE ", 0x812, 0, 0x20},
        {"J E ", 0x184, 0, 0xe0}, {"    ", 0, 0, 0xa0},       {"EU j", 0, 0, 0x20},
        {"E  u", 0, 0, 0xa0},     {"Ue  ", 0x4, 0, 0xe0},     {"4   ", 0x8, 0, 0xa0},
        {"F   ", 0x2, 0, 0x60},   {"a   ", 0x184, 0, 0xe0},   {"1Z  ", 0, 0, 0x20},
        {"U   ", 0x184, 2, 0x60}, {"EUROPE", 0x184, 0, 0xe0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        VexaRegionPreference = c.preference;
        VexaRegionForce = c.force;
        insert(Cartridge().region(c.field));
        const bool pal = c.version & 0x40;
        EXPECT_EQ(VexaBusRead8(0xa10001), c.version);
        EXPECT_EQ(Vexa.m.pal, pal);
        // The lowest status bit repeats the PAL flag.
        EXPECT_EQ(Vexa.video.status, pal ? 0x3409 : 0x3408);
    }
}

TEST_F(Reset, SoftKeepsTheMemoriesAndHardClearsThem) {
    insert(Cartridge());
    run_frames(2);
    Vexa.ram[5] = Vexa.vram[5] = Vexa.cram[5] = Vexa.vsram[63] = Vexa.zram[5] = Vexa.io_regs[4] = 0x40;
    Vexa.video.reg[kRegMode2] = Vexa.video.reg[kRegPlaneA] = 0x30;
    // Wrong values on purpose: only a reset that loads both vectors again can pass the checks
    // below.
    VexaCpu.pc = VexaCpu.areg[7] = 0x1234;

    ASSERT_EQ(VexaCoreReset(0), 0);
    EXPECT_EQ(VexaCpu.pc, Cartridge::kEntry);
    EXPECT_EQ(VexaCpu.areg[7], Cartridge::kStackTop);
    EXPECT_EQ(VexaZ80Context.sp, 0x2000);
    EXPECT_EQ(Vexa.m.frame, 0u);
    EXPECT_EQ(Vexa.io_regs[4], 0);
    EXPECT_EQ(Vexa.video.pendingInts, 0);
    // A soft reset gives this register its starting value but leaves the plane address alone.
    EXPECT_EQ(Vexa.video.reg[kRegMode2], 0x04);
    EXPECT_EQ(Vexa.video.reg[kRegPlaneA], 0x30);
    // The values are joined with AND, so one cleared memory would give 0. After the hard reset OR
    // does the opposite and shows any memory that was not cleared.
    EXPECT_EQ(Vexa.ram[5] & Vexa.vram[5] & Vexa.cram[5] & Vexa.vsram[63] & Vexa.zram[5], 0x40);

    ASSERT_EQ(VexaCoreReset(1), 0);
    EXPECT_EQ(Vexa.ram[5] | Vexa.vram[5] | Vexa.cram[5] | Vexa.vsram[63] | Vexa.zram[5], 0);
    EXPECT_EQ(VexaBusRead32(4), Cartridge::kEntry);
}

TEST_F(Reset, WithoutACartridgeChangesNothing) {
    Vexa.ram[0] = 1;
    // The failure is reported before the hard reset gets to clear the RAM.
    EXPECT_EQ(VexaCoreReset(1), 1);
    EXPECT_EQ(Vexa.ram[0], 1);
    EXPECT_EQ(VexaCpu.sr, 0x2704);
}

struct DebugText : testing::Test, Console {};

TEST_F(DebugText, DescribesTheMachine) {
    insert(Cartridge().battery_ram(0x200001, 0x20ffff));
    // An earlier report must not leak into the next one: the comparison below is with the entire
    // text.
    VexaDebugStatus();
    Vexa.video.reg[kRegMode2] = 0x64;
    Vexa.video.reg[kRegMode3] = 0x06;
    Vexa.video.reg[kRegPlaneSize] = 0x13;
    Vexa.video.pendingInts = kPendingVint;
    // Too large for a signed 32-bit number, so the report has to print it as unsigned. The cycles
    // shown are 3,000,000,000 + 500 - 100.
    VexaCpuCyclesTotal = 3'000'000'000;
    VexaCpuCyclesTarget = 500;
    VexaCpu.cycles_left = 100;
    Vexa.m.frame = 7;
    EXPECT_STREQ(VexaDebugStatus(),
                 "mode set 1: 04\n"
                 "display_disable: 0, M3: 0, palette: 1, ?, hints: 0\n"
                 "mode set 2: 64\n"
                 "SMS/gen: 1, pal: 0, dma: 0, vints: 1, disp: 1, TMS: 0\n"
                 "mode set 3: 06\n"
                 "LSCR: 0, HSCR: 1, 2cell vscroll: 1, IE2: 0\n"
                 "mode set 4: 81\n"
                 "interlace: 00, cells: 40, shadow: 0\n"
                 "scroll size: w: 3, h: 1  SRAM: 1; eeprom: 0 (0)\n"
                 "sram range: 200000-20ffff, reg: 11\n"
                 "pend int: v:1, h:0, vdp status: 3408\n"
                 "M68k: PC: 000200, cycles: 3000000400, irql: 0\n"
                 "z80Run: 0, pal: 0, frame#: 7\n"
                 "Z80 state: PC: 0000 SP: 2000\n");
}

}  // namespace
