/*
 * Checks when the Z80 core accepts interrupts, where it goes and what it charges. Setting a line
 * while interrupts are enabled pushes the PC and jumps at once, leaving the cost in cycles_pending
 * for the next run to pay. A line set while they are disabled stays waiting, and is looked at
 * again when a run executes EI, HALT or RETN.
 */
#include "tests/core/cpu/z80/z80_fixture.h"

namespace {

constexpr uint8_t kNop = 0x00;
constexpr uint8_t kHalt = 0x76;
constexpr uint8_t kDi = 0xf3;
constexpr uint8_t kEi = 0xfb;

TEST_F(Z80, AcceptsAnInterruptAtOnceInEachMode) {
    const struct {
        uint8_t mode;
        int (*acknowledge)(int);
        int handler, cost;
    } cases[] = {
        {0, Z80CoreDefaultIrqAck, 0x38, 13},     {0, [](int) { return 0xd7; }, 0x10, 13},
        {1, [](int) { return 0xd7; }, 0x38, 13}, {2, Z80CoreDefaultIrqAck, 0x1234, 17},
        {7, [](int) { return 0xcf; }, 0x08, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        // These two bytes are the mode 2 table entry: I = 0x05 and the acknowledge byte 0xff form
        // 0x05ff, which holds 0x1234. In modes 0 and 7 the byte is run as a restart, so 0xd7 goes
        // to 0x10 and 0xcf to 0x08, while mode 1 ignores it.
        start({0x34, 0x12}, 0x05ff);
        Z80CoreSetIrqCallback(&cpu, c.acknowledge);
        cpu.i = 0x05;
        cpu.im = c.mode;
        enable_interrupts();
        raise();
        EXPECT_EQ(cpu.pc, c.handler);
        EXPECT_EQ(cpu.cycles_pending, c.cost);
        EXPECT_EQ(cpu.sp, kStackTop - 2);
        EXPECT_EQ(stacked(), 0x05ff);
        EXPECT_EQ(cpu.iff1 | cpu.iff2, 0);
    }
}

TEST_F(Z80, OnlyAHeldLineClearsItself) {
    for (const int state : {kZ80LineClear, kZ80LineAsserted, kZ80LineHeld}) {
        start({});
        enable_interrupts();
        raise(state);
        EXPECT_EQ(cpu.pc, state == kZ80LineClear ? 0 : 0x38);
        EXPECT_EQ(cpu.irq_state, state == kZ80LineAsserted ? kZ80LineAsserted : kZ80LineClear);
    }
}

// The line is raised with interrupts off, so acceptance depends on the code. EI lets one more
// instruction run even when the budget is spent, and the overrun before it is not counted: with a
// budget of 2, EI and a NOP take 8 cycles but the run reports 5.
TEST_F(Z80, AWaitingInterruptIsTakenAtTheEndOfARunThatEnabledIt) {
    constexpr int kNotTaken = -1;
    const struct {
        const char* name;
        Bytes code;
        int budget, used, resumes_at;
    } cases[] = {
        {"no EI", {}, 20, 20, kNotTaken},
        {"EI", {kNop, kEi}, 20, 20, 5},
        {"one more instruction, and the overrun dropped", {kEi}, 2, 5, 2},
        {"a row of EIs", {kEi, kEi, kEi}, 100, 100, 25},
        {"a row of EIs at the end", {kEi, kEi, kEi}, 4, 7, 4},
        {"DI", {kEi, kDi}, 20, 20, kNotTaken},
        {"HALT", {kEi, kHalt}, 50, 50, 2},
        {"a block instruction with work left", {kEi, 0xed, 0xb1}, 20, 25, kNotTaken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.code);
        raise();
        EXPECT_EQ(run(c.budget), c.used);
        const bool taken = c.resumes_at != kNotTaken;
        // A stacked address is never negative, so -1 cannot be mistaken for one.
        EXPECT_EQ(cpu.pc == 0x38 ? stacked() : kNotTaken, c.resumes_at);
        EXPECT_EQ(cpu.cycles_pending, taken ? 13 : 0);
        EXPECT_EQ(cpu.irq_state, taken ? kZ80LineClear : kZ80LineHeld);
        EXPECT_EQ(cpu.halted, 0);
    }
}

TEST_F(Z80, AMissedInterruptWaitsForHaltNotForAnotherEi) {
    start({kEi, kNop, kHalt});
    raise();
    // Setting the flip-flops directly does not make the core look at the waiting line.
    enable_interrupts();
    // Interrupts are already on, so this EI neither takes the interrupt nor grants an extra
    // instruction; otherwise the run would report 5.
    EXPECT_EQ(run(2), 4);
    EXPECT_EQ(run(4), 4);
    EXPECT_EQ(cpu.pc, 2);
    run(4);
    EXPECT_EQ(cpu.pc, 0x38);
}

TEST_F(Z80, HaltIdlesUntilAnInterruptIsAccepted) {
    start({0xdd, kHalt});
    EXPECT_EQ(run(40), 40);
    raise();
    cpu.cycles_pending = 13;
    EXPECT_EQ(run(50), 50);
    EXPECT_EQ(cpu.pc, 2);
    // R gains one for every 4 cycles, the 13 owed included: 40 / 4, then 50 / 4 rounded down.
    EXPECT_EQ(cpu.r, 10 + 12);
    EXPECT_EQ(cpu.cycles_pending, 0);

    enable_interrupts();
    raise();
    // The PC already stands past the HALT, so the handler returns to what follows it.
    EXPECT_EQ(stacked(), 2);
    // The 13 owed leave 1 of the budget, enough to start one 4-cycle NOP.
    EXPECT_EQ(run(14), 17);
    EXPECT_EQ(cpu.pc, 0x39);
}

TEST_F(Z80, OnlyRetnEnablesInterruptsAfterAnNmi) {
    constexpr uint8_t kRetn = 0x45, kReti = 0x4d;
    const struct {
        uint8_t opcode;
        int line, pc, iff1, owed;
    } cases[] = {
        {kReti, kZ80LineHeld, 0x102, 0, 0},
        {kRetn, kZ80LineClear, 0x102, kZ80InterruptsOn, 0},
        {kRetn, kZ80LineHeld, 0x3a, 0, 13},  // taken at once, and the handler gets the rest of the run
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pc);
        // The code sits at the NMI handler's address, and the PC then moves to 0x100 as the place
        // to return to.
        start({0xed, c.opcode}, 0x66);
        cpu.pc = 0x100;
        cpu.halted = 1;
        enable_interrupts();
        // The NMI is accepted even with a clear state. It turns iff1 off but leaves iff2 on, which
        // RETN copies back.
        Z80CoreSetIrq(&cpu, kZ80NmiLine, kZ80LineClear);
        EXPECT_EQ(cpu.iff2, kZ80InterruptsOn);
        raise(c.line);

        // 11 for the NMI, 14 for the return and 8 for two NOPs, at 0x100 or in the handler at
        // 0x38.
        EXPECT_EQ(run(11 + 14 + 8), 11 + 14 + 8);
        EXPECT_EQ(cpu.pc, c.pc);
        EXPECT_EQ(cpu.iff1, c.iff1);
        EXPECT_EQ(cpu.cycles_pending, c.owed);
    }
}

}  // namespace
