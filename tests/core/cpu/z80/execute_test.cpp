// What the single-instruction cases cannot show: budgets, page edges, repetition, R, the order of
// accesses, and the costs and flags that are this core's own.
#include <algorithm>

#include "tests/core/cpu/z80/z80_fixture.h"

namespace {

TEST_F(Z80, RunsWholeInstructionsAfterPayingWhatItOwes) {
    const struct {
        int owed, budget, used, pc;
    } cases[] = {{0, 1, 4, 1}, {0, 8, 8, 2}, {0, 0, 0, 0}, {0, -5, 0, 0}, {13, 20, 21, 2}, {13, 5, 13, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        start({});
        cpu.cycles_pending = c.owed;
        EXPECT_EQ(run(c.budget), c.used);
        EXPECT_EQ(cpu.pc, c.pc);
        EXPECT_EQ(cpu.cycles_budget, c.budget - c.used);
        EXPECT_EQ(cpu.cycles_pending, 0);
        EXPECT_EQ(cpu.r, c.used / 4);
    }
}

TEST_F(Z80, PrefixedInstructionsRunWholeAtTheirCosts) {
    const struct {
        Bytes code;
        int cycles, ix, iy;
    } cases[] = {
        {{0xdd, 0x24}, 9, 0x1334, 0x5678},         // INC IXh
        {{0xfd, 0x2e, 0x99}, 9, 0x1234, 0x5699},   // LD IYl,n
        {{0xdd, 0x65}, 9, 0x3434, 0x5678},         // LD IXh,IXl
        {{0xdd, 0x64}, 8, 0x1234, 0x5678},         // LD IXh,IXh
        {{0xfd, 0x44}, 9, 0x1234, 0x5678},         // LD B,IYh
        {{0xfd, 0x85}, 9, 0x1234, 0x5678},         // ADD A,IYl
        {{0xdd, 0xdd, 0x00}, 12, 0x1234, 0x5678},  // NOP
        {{0xdd, 0xfd, 0x23}, 14, 0x1234, 0x5679},  // the last prefix wins
        {{0xfd, 0xfd, 0xdd, 0x21, 1, 2}, 22, 0x0201, 0x5678},
        {{0xdd, 0xed, 0x62}, 19, 0x1234, 0x5678},  // SBC HL,HL
        {{0xed, 0x00}, 8, 0x1234, 0x5678},         // undefined
        {{0xed, 0x77}, 8, 0x1234, 0x5678},
        {{0xed, 0xa4}, 8, 0x1234, 0x5678},
        {{0xed, 0xe0}, 8, 0x1234, 0x5678},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.code));
        start(c.code);
        cpu.ix = 0x1234;
        cpu.iy = 0x5678;
        EXPECT_EQ(run(1), c.cycles);
        EXPECT_EQ(cpu.pc, c.code.size());
        EXPECT_EQ(cpu.ix, c.ix);
        EXPECT_EQ(cpu.iy, c.iy);
    }
}

TEST_F(Z80, UndocumentedFlagsFollowTheCoresRules) {
    const struct {
        Bytes code;
        uint16_t af, bc, hl, f;
    } cases[] = {
        {{0xcb, 0x60}, 0x0001, 0xff00, 0, 0x11},         // BIT 4,B: bits 5 and 3 from the masked value
        {{0xcb, 0x68}, 0x0000, 0x2000, 0, 0x30},         // BIT 5,B
        {{0xcb, 0x5e}, 0x0000, 0, 0x40ff, 0x18},         // BIT 3,(HL)
        {{0xdd, 0xcb, 0x34, 0x46}, 0x0000, 0, 0, 0x7c},  // BIT 0,(IX+d): from the address
        {{0x37}, 0x08f2, 0, 0, 0xc9},                    // SCF: from A alone
        {{0x3f}, 0x2009, 0, 0, 0x30},                    // CCF
        {{0xed, 0xb0}, 0x0100, 2, 0x4001, 0x24},         // LDIR with work left
        {{0xed, 0xb1}, 0x1001, 2, 0x4005, 0x3f},         // CPIR with work left: 0x10 - 5 - H
        {{0xed, 0xa2}, 0x00ff, 0x8181, 0x1000, 0x86},    // INI: ((0x81 + 0x80) & 7) ^ 0x80 is even
        {{0xed, 0xaa}, 0x00ff, 0x8182, 0x1000, 0x86},    // IND: C - 1 too; (2 ^ 0x80) is even
        {{0xed, 0xaa}, 0x00ff, 0x8183, 0x1000, 0x82},    // ... and (3 ^ 0x80) is odd
        {{0xed, 0xab}, 0x00ff, 0x0100, 0x40ff, 0x46},    // OUTD: no H or C, though 0xff + 0xfe carries
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.code));
        start(c.code);
        cpu.af = c.af;
        cpu.bc = c.bc;
        cpu.hl = c.hl;
        cpu.de = 0x1000;
        cpu.ix = 0x2800;
        run(1);
        EXPECT_EQ(f(), c.f);
    }
}

TEST_F(Z80, ReachesTheBusOneByteAtATimeInOrder) {
    const struct {
        Bytes code;
        const char* traffic;
    } cases[] = {
        {{0xc5}, "w8ffe=10 w8fff=03 "},                                      // PUSH BC
        {{0xe3}, "r9000 r9001 w9000=42 w9001=50 "},                          // EX (SP),HL
        {{0x22, 0xff, 0x3f}, "w4000=50 "},                                   // LD (nn),HL, half of it in RAM
        {{0x2a, 0xff, 0xff}, "rffff "},                                      // LD HL,(nn), wrapping into RAM
        {{0xdd, 0xcb, 0xfe, 0x04}, "rfffe wfffe=fd "},                       // RLC (IX-2),H
        {{0xed, 0xb2}, "in0310 w5042=03 in0210 w5043=02 in0110 w5044=01 "},  // INIR
        {{0xed, 0xbb}, "r5042 out0210=42 r5041 out0110=41 r5040 out0010=40 "},  // OTDR
    };
    for (const auto& c : cases) {
        start(c.code);
        cpu.bc = 0x0310;
        cpu.hl = 0x5042;
        cpu.sp = 0x9000;
        run(50);
        EXPECT_EQ(traffic, c.traffic);
    }
}

TEST_F(Z80, AWordAtTheEndOfRamWrapsToItsStart) {
    start({0x22, 0xff, 0x1f, 0xed, 0x5b, 0xff, 0x1f}, 0x100);  // LD (1fff),HL; LD DE,(1fff)
    cpu.hl = 0x1234;
    run(36);
    EXPECT_EQ(Vexa.zram[0], 0x12);
    EXPECT_EQ(cpu.de, 0x1234);
}

TEST_F(Z80, BlockInstructionsRepeatWhileTheBudgetLasts) {
    const struct {
        uint8_t opcode;
        int count, budget, used, left, pc;
    } cases[] = {
        {0xb0, 10, 20, 21, 9, 0},        // LDIR, to be started afresh
        {0xb0, 3, 50, 50, 0, 2},         // 4 + 3 * 17 - 5
        {0xb8, 1, 1, 16, 0, 2},          // LDDR
        {0xb0, 0, 100, 106, 0xfffa, 0},  // 0 is 65,536
        {0xb1, 10, 50, 50, 7, 2},        // CPIR finds A in the third byte
        {0xb9, 2, 33, 33, 0, 2},         // CPDR does not
        {0xb3, 0, 4351, 4351, 0, 2},     // OTIR: 0 is 256
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        start({0xed, c.opcode});
        cpu.af = 0x1200;
        cpu.bc = c.count;
        cpu.hl = 0x4010;
        cpu.de = 0x1000;
        EXPECT_EQ(run(c.budget), c.used);
        EXPECT_EQ(cpu.bc, c.left);
        EXPECT_EQ(cpu.pc, c.pc);
    }
}

TEST_F(Z80, RefreshRegisterFollowsElapsedCycles) {
    start({0x3e, 0x85, 0xed, 0x4f, 0, 0, 0, 0, 0xed, 0x5f});  // LD A,85h; LD R,A; NOPs; LD A,R
    run(41);
    EXPECT_EQ(a(), 0x8c);

    start({0xed, 0x5f});
    cpu.r = 0x7f;
    run(1);
    EXPECT_EQ(a(), 0);  // no carry into bit 7
    EXPECT_EQ(cpu.r, 1);
}

TEST_F(Z80, CodeCarriesOnAcrossTheEndOfAMappedBuffer) {
    // Buffers of their own, so that the sanitizer sees a fetch beyond either.
    const Bytes instruction = {0xfd, 0xdd, 0x21, 0x34, 0x12};  // LD IX,1234h
    for (const unsigned edge : {0x2000, 0x4000, 0x10000}) {
        for (unsigned before = 0; before <= instruction.size(); ++before) {
            SCOPED_TRACE(edge - before);
            Bytes first(kZ80PageSize), second(kZ80PageSize);
            std::copy_n(instruction.begin(), before, first.end() - before);
            std::copy(instruction.begin() + before, instruction.end(), second.begin());
            start({}, edge - before - 8);
            Z80CoreMapFetch(&cpu, edge - 1, edge - 1, first.data());
            Z80CoreMapFetch(&cpu, edge & 0xffff, edge & 0xffff, second.data());

            EXPECT_EQ(run(8 * 4 + 18), 8 * 4 + 18);
            EXPECT_EQ(cpu.ix, 0x1234);
            EXPECT_EQ(cpu.pc, (edge - before + instruction.size()) & 0xffff);
        }
    }
}

TEST_F(Z80, LeavingRamLandsOnRestarts) {
    const struct {
        Bytes code;
        uint16_t address, cycles, pushed;
    } cases[] = {
        {{0x00}, 0x3fff, 4, 0x4001},
        {{0x18, 0x7f}, 0x3fc0, 12, 0x4042},        // JR forwards
        {{0x18, 0xf0}, 0x0000, 12, 0xfff3},        // JR backwards from 0
        {{0xfb, 0xfb, 0xfb}, 0x3ffd, 12, 0x4001},  // a row of EIs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        start(c.code, c.address);
        EXPECT_EQ(run(c.cycles + 11), c.cycles + 11);
        EXPECT_EQ(cpu.pc, 0x38);
        EXPECT_EQ(stacked(), c.pushed);
    }
}

TEST_F(Z80, CodeAtAPageEdgeSeesItsOwnChanges) {
    start({0x34, 0xe9}, 0x1ffd);  // INC (HL), which turns itself into DEC (HL) and back; JP (HL)
    cpu.hl = 0x1ffd;
    run(11 + 4 + 11);
    EXPECT_EQ(Vexa.zram[0x1ffd], 0x34);
}

TEST_F(Z80, ARunStartedFromInsideARunDoesNothing) {
    start({0x32, 0x00, 0x91, 0x04});  // LD (9100h),A; INC B
    int inner = -1;
    on_write = [&] { inner = run(100); };
    EXPECT_EQ(run(17), 17);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(cpu.bc, 0x0100);
    EXPECT_EQ(run(4), 4);
}

TEST_F(Z80, ResettingItselfEndsTheRun) {
    start({0x32, 0x00, 0x92, 0x04});
    on_write = [&] {
        Z80CoreReset(&cpu);
        EXPECT_EQ(run(100), 0);
    };
    EXPECT_GE(run(100), 100);
    EXPECT_EQ(cpu.bc, 0);
}

}  // namespace
