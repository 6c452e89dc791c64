/*
 * Checks when a pending interrupt is taken and what it costs. The level in cpu.irql, set by a test
 * or a callback, must be above the mask in SR; a run looks at its start and after an instruction
 * that lowers the mask. Taking it costs 44 cycles, clears irql and raises the mask to that level.
 */
#include "tests/core/cpu/m68k/m68k_fixture.h"

namespace {

using Interrupts = M68kFixture;

constexpr int kAutovector = 24;

TEST_F(Interrupts, AreTakenAtTheStartOfARunWhenAboveTheMask) {
    load({kNop}, 0x0300 | kC);
    cpu.irql = 4;
    EXPECT_EQ(run(44), 44);
    EXPECT_EQ(bus, "r4:70 w4:7ffc=1000 w2:7ffa=301 ");
    EXPECT_EQ(cpu.pc, handler_of(kAutovector + 4));
    EXPECT_EQ(cpu.sr, 0x2400 | kC);
    EXPECT_EQ(cpu.inactive_sp, kUserStack);
    EXPECT_EQ(cpu.irql, 0);
}

TEST_F(Interrupts, WaitAtTheMaskEvenAtLevelSeven) {
    load({kNop});
    cpu.irql = 7;
    EXPECT_EQ(run(0), 4);  // no budget still runs one instruction
    EXPECT_EQ(cpu.pc, kCode + 2);
}

TEST_F(Interrupts, AcknowledgeOwnsTheLevelButNotTheVector) {
    load({kNop}, 0x2000);
    cpu.irql = 6;
    cpu.irq_ack_callback = [](int level) {
        // This value survives the run, so the core must clear irql before the call and not after
        // it. The 64 returned is ignored in favour of vector 30.
        cpu.irql = level + 1;
        return 64;
    };
    EXPECT_EQ(run(48), 48);
    EXPECT_EQ(cpu.pc, handler_of(kAutovector + 6) + 2);
    EXPECT_EQ(cpu.irql, 7);
}

TEST_F(Interrupts, ImpossibleLevelCountsAsSeven) {
    load({kNop}, 0x2000);
    cpu.irql = 0xff;
    EXPECT_EQ(step(), 44);
    EXPECT_EQ(cpu.pc, handler_of(kAutovector + 7));
    EXPECT_EQ(cpu.sr, 0x2700);
}

TEST_F(Interrupts, RaisedInARunArePendingButNotTaken) {
    load({0x4a50}, 0x2500);  // tst.w (a0)
    on_access = [] {
        cpu.irql = 5;
        EXPECT_EQ(M68kIrqPending(), 0);
        cpu.irql = 6;
        EXPECT_EQ(M68kIrqPending(), 6);
    };
    // TST.W takes 8 of the 16 cycles and two NOPs the rest, with level 6 waiting above mask 5.
    run(16);
    EXPECT_EQ(cpu.pc, kCode + 6);
}

TEST_F(Interrupts, UnmaskingTakesThemAtOnceUnlessTheBudgetIsExactlySpent) {
    const struct {
        const char* name;
        Words code;
        int cost;
    } cases[] = {
        {"andi", {0x027c, 0xf8ff}, 20},
        {"eori", {0x0a7c, 0x0700}, 20},
        {"move", {0x46fc, 0x2000}, 16},
        {"rte", {0x4e73}, 20},
    };
    for (const auto& c : cases) {
        for (const int spare : {-1, 0, 1}) {
            SCOPED_TRACE(c.name + std::to_string(spare));
            load(c.code);
            poke(kSystemStack, {0x2000, 0, kCode + 4});
            cpu.irql = 4;
            // Only a budget spent to exactly 0 puts the interrupt off: ANDI returns 20 when given
            // 20, but 64 when given 19 or 21.
            EXPECT_EQ(run(c.cost + spare), spare == 0 ? c.cost : c.cost + 44);
            if (spare == 0) step();
            EXPECT_EQ(cpu.pc, handler_of(kAutovector + 4));
            EXPECT_EQ(peek(cpu.areg[7], 3), Words({0x2000, 0, kCode + 4}));
        }
    }
}

TEST_F(Interrupts, StopSleepsUntilOneIsAboveItsMask) {
    load({0x4e72, 0x8400 | kZ});
    cpu.irql = 4;
    EXPECT_EQ(run(100), 104);
    // STOP drops the trace bit of 0x8400 and, as the supervisor bit is clear, switches to the user
    // stack. Level 4 is not above mask 4.
    EXPECT_EQ(cpu.sr, 0x0400 | kZ);
    EXPECT_EQ(cpu.areg[7], kUserStack);

    EXPECT_EQ(run(123), 123);
    EXPECT_EQ(cpu.exec_flags, kM68kStopped);

    cpu.irql = 6;
    EXPECT_EQ(step(), 44);
    EXPECT_EQ(cpu.exec_flags, 0);
    EXPECT_EQ(peek(kSystemStack - 6, 3), Words({0x0400 | kZ, 0, kCode + 4}));
}

TEST_F(Interrupts, HostMayParkTheCpuFromACallback) {
    load({0x4a50});
    on_access = [] { cpu.exec_flags |= kM68kStopped; };
    step();
    // A flag set in the middle of an instruction has to outlast its end.
    EXPECT_EQ(cpu.exec_flags, kM68kStopped);
}

}  // namespace
