// What the memory callbacks see, and what they may do.
#include "tests/core/cpu/m68k/m68k_fixture.h"

namespace {

using Bus = M68kFixture;

// An access is written as r or w, its width in bytes, the address and, for a write, =value. The
// registers are d0 = 0x11223344, a0 = 0x3000 and a7 = 0x8000, and untouched memory reads as 0x4e71
// repeated: add.l d0,-(a0) gives 0x4e714e71 + 0x11223344 = 0x5f9381b5.
TEST_F(Bus, AccessesHaveTheirOrderAndWidth) {
    const struct {
        const char* name;
        Words code;
        const char* accesses;
    } cases[] = {
        {"move.b d0,(a0)", {0x1080}, "w1:3000=44 "},
        {"move.l d0,(a0)+", {0x20c0}, "w4:3000=11223344 "},
        {"move.l d0,-(a7)", {0x2f00}, "w2:7ffe=3344 w2:7ffc=1122 "},
        {"move.l -(a0),-(a0)", {0x2120}, "r4:2ffc w2:2ffa=4e71 w2:2ff8=4e71 "},
        {"move.w 1(a0),abs.w", {0x31e8, 1, 0x8001}, "r2:3001 w2:ffff8001=714e "},
        {"move.w 0(pc),d0", {0x303a, 0}, "r2:1002 "},
        {"add.l d0,-(a0)", {0xd1a0}, "r4:2ffc w4:2ffc=5f9381b5 "},
        {"addx.l -(a0),-(a0)", {0xd188}, "r4:2ffc r4:2ff8 w4:2ff8=9ce29ce2 "},
        {"cmpm.b (a7)+,(a0)+", {0xb10f}, "r1:8000 r1:3000 "},
        {"clr.l -(a0)", {0x42a0}, "w4:2ffc=0 "},
        {"st (a0)", {0x50d0}, "w1:3000=ff "},
        {"move sr,(a0)", {0x40d0}, "w2:3000=2700 "},
        {"bset of a set bit", {0x08d0, 9}, "r1:3000 w1:3000=4e "},
        {"nbcd of 0", {0x4811}, "r1:0 "},
        {"tas (a0)", {0x4ad0}, "r1:3000 "},
        {"pea (a7)", {0x4857}, "w4:7ffc=8000 "},
        {"link a0", {0x4e50, 0}, "w4:7ffc=3000 "},
        {"link a7", {0x4e57, 0}, "w2:7ffe=7ffc w2:7ffc=0 "},
        {"movep.l d0,0(a0)", {0x01c8, 0}, "w1:3000=11 w1:3002=22 w1:3004=33 w1:3006=44 "},
        {"movem.l d0/a0,(a0)", {0x48d0, 0x0101}, "w4:3000=11223344 w4:3004=3000 "},
        {"movem.l d0/a0,-(a0)", {0x48e0, 0x8080}, "w2:2ffe=3000 w2:2ffc=0 w2:2ffa=3344 w2:2ff8=1122 "},
        {"movem.w (a0)+,d0/d1", {0x4c98, 0x0003}, "r2:3000 r2:3002 "},
        {"movem of nothing", {0x4c98, 0}, ""},
        {"trap #0", {0x4e40}, "r4:80 w4:7ffc=1002 w2:7ffa=2700 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.code);
        cpu.dreg[0] = 0x11223344;
        cpu.areg[0] = 0x3000;
        step();
        EXPECT_EQ(bus, c.accesses);
    }
}

TEST_F(Bus, TasWritesBackOnTheSubCpu) {
    load({0x4af8, 0x3000});
    M68kCurrent = &VexaSubCpu;
    // TAS costs 14 and abs.W 8 more. The value written is the 0x4e that was read with bit 7 set,
    // 0xce.
    EXPECT_EQ(step(), 22);
    EXPECT_EQ(bus, "r1:3000 w1:3000=ce ");
}

TEST_F(Bus, CallbackSeesTheBudgetBeforeItsInstructionAndTheSteppedRegister) {
    load({kNop, 0x5258});  // addq.w #1,(a0)+
    std::vector<int> seen;
    on_access = [&] {
        seen.push_back(cpu.cycles_left);
        EXPECT_EQ(cpu.areg[0], 2U);
        cpu.cycles_left -= 10;
    };
    // The NOP leaves 36 of 40. The read and the write take 10 each, the ADDQ its own 12, and the
    // last 4 pay for one more NOP, which is why pc moves by 6.
    EXPECT_EQ(run(40), 40);
    EXPECT_EQ(seen, std::vector<int>({36, 26}));
    EXPECT_EQ(cpu.pc, kCode + 6);
}

TEST_F(Bus, CallbackEndsTheRunAfterItsInstruction) {
    load({0x4a50});  // tst.w (a0)
    on_access = [] { cpu.cycles_left = 0; };
    // The 8 cycles of TST are charged after the callback has cleared the budget, so it ends at -8
    // and run reports 1000 + 8.
    EXPECT_EQ(run(1000), 1008);
    EXPECT_EQ(cpu.pc, kCode + 2);
}

TEST_F(Bus, CallbackMayResetOnlyTheIdleCpu) {
    load({0x3080}, 0x0015);  // move.w d0,(a0)
    cpu.areg[0] = 0x3000;
    VexaSubCpu.irql = 2;
    VexaSubCpu.exec_flags = kM68kStopped;
    on_access = [] {
        // Accesses made while the sub CPU is current return here, so its reset cannot start these
        // checks again.
        if (M68kCurrent != &cpu) return;
        EXPECT_EQ(M68kReset(), 1);
        M68kCurrent = &VexaSubCpu;
        EXPECT_EQ(M68kReset(), 0);
        M68kCurrent = &cpu;
    };
    EXPECT_EQ(run(12), 12);
    EXPECT_EQ(cpu.pc, kCode + 4);
    // The word moved is zero: Z is set, C is cleared and X stays from 0x0015.
    EXPECT_EQ(cpu.sr, kX | kZ);

    // Vector 0 supplies the stack pointer and vector 1 the program counter; the pending interrupt
    // and the stopped state are dropped.
    EXPECT_EQ(VexaSubCpu.areg[7], handler_of(0));
    EXPECT_EQ(VexaSubCpu.pc, handler_of(1));
    EXPECT_EQ(VexaSubCpu.sr, 0x2715);
    EXPECT_EQ(VexaSubCpu.inactive_sp, 0U);
    EXPECT_EQ(VexaSubCpu.irql, 0);
    EXPECT_EQ(VexaSubCpu.exec_flags, 0);
}

TEST_F(Bus, ResetInstructionCallsItsHook) {
    load({0x4e70});
    cpu.reset_callback = [] { bus += "reset"; };
    EXPECT_EQ(step(), 132);
    EXPECT_EQ(bus, "reset");
}

}  // namespace
