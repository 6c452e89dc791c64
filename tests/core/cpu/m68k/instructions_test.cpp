// Results, flags and costs where the core departs from the chip, or where operands are rare.
#include "tests/core/cpu/m68k/m68k_fixture.h"

namespace {

struct Case {
    const char* name;
    Words code;
    uint32_t d0, d1;
    // Loaded as the whole SR, so it can carry an interrupt mask too, like the 0x0504 of MOVE from
    // SR.
    uint16_t ccr;
    uint32_t d0_after;
    uint16_t ccr_after;
    int cycles;
};

class Instructions : public M68kFixture {
protected:
    static void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            load(c.code, c.ccr);
            cpu.dreg[0] = c.d0;
            cpu.dreg[1] = c.d1;
            EXPECT_EQ(step(), c.cycles);
            EXPECT_EQ(cpu.dreg[0], c.d0_after);
            EXPECT_EQ(cpu.sr, c.ccr_after);
            // A branch that is taken must therefore land just behind itself.
            EXPECT_EQ(cpu.pc, kCode + 2 * c.code.size());
        }
    }
};

// The remainder goes in the high word: 10 by 3 gives 0x00010003. A quotient too big for 16 bits,
// as of 0x20001 by 2, only sets V; D0 and the other flags stay. 0x80000000 by -1 needs care
// because its quotient does not fit an int32_t on the host; it gives 0 with Z and no V. From
// abs.l, DIVU costs 22 more than from a register, DIVS only 12.
TEST_F(Instructions, MultiplyAndDivideAtFixedCosts) {
    check({
        {"mulu", {0xc0fc, 0xffff}, 0x1234ffff, 0, kX | kV | kC, 0xfffe0001, kX | kN, 58},
        {"muls", {0xc1c1}, 0x1234ffff, 2, 0, 0xfffffffe, kN, 54},
        {"divu", {0x80fc, 3}, 10, 0, kN | kZ | kV | kC, 0x00010003, 0, 144},
        {"divu overflow", {0x80c1}, 0x20001, 2, kN | kZ | kC, 0x20001, kN | kZ | kV | kC, 140},
        {"divu abs.w", {0x80f8, 0x3000}, kNop, 0, 0, 1, 0, 148},
        {"divu abs.l", {0x80f9, 0, 0x3000}, kNop, 0, 0, 1, 0, 162},
        {"divu d8(pc,xn)", {0x80fb, 0x1010}, kNop, 0, 0, 1, 0, 160},
        {"divs abs.l", {0x81f9, 0, 0x3000}, kNop, 0, 0, 1, 0, 170},
        {"divs remainder", {0x81c1}, uint32_t(-10), 0xfffd, 0, 0xffff0003, 0, 158},
        {"divs to -32768", {0x81c1}, 0x8000, 0xffff, 0, 0x8000, kN, 158},
        {"divs overflow", {0x81c1}, 0x8000, 1, kC, 0x8000, kV | kC, 158},
        {"divs lowest by -1", {0x81fc, 0xffff}, 0x80000000, 0, kN | kV | kC, 0, kZ, 162},
    });
}

// V comes through unchanged. A nonzero result clears Z, but a zero one does not set it: NBCD of
// 0xa0 gives 0 with Z clear. Digits above 9 are adjusted too, so 0x0f less 0x01 is 0x08, not 0x0e.
TEST_F(Instructions, DecimalKeepsOverflowAndDefinesEveryByte) {
    check({
        {"abcd", {0xc101}, 0x45, 0x38, kZ | kV, 0x83, kN | kV, 6},
        {"abcd to 100", {0xc101}, 0x99, 0x01, kZ, 0x00, kX | kZ | kC, 6},
        {"abcd not decimal", {0xc101}, 0xff, 0xff, kX, 0x65, kX | kC, 6},
        {"sbcd borrow", {0x8101}, 0x00, 0x01, kV, 0x99, kX | kN | kV | kC, 6},
        {"sbcd low digit not decimal", {0x8101}, 0x0f, 0x01, 0, 0x08, 0, 6},
        {"sbcd high digit not decimal", {0x8101}, 0xf0, 0x10, 0, 0x80, kX | kN | kC, 6},
        {"nbcd of 0", {0x4800}, 0x00, 0, kZ | kV | kC, 0x00, kN | kZ | kV, 6},
        {"nbcd of 10", {0x4800}, 0x10, 0, kZ, 0x90, kX | kN | kC, 6},
        {"nbcd to 0", {0x4800}, 0x99, 0, kX | kZ, 0x00, kX | kZ | kC, 6},
        {"nbcd not decimal", {0x4800}, 0xa0, 0, 0, 0x00, kX | kC, 6},
    });
}

// The carry must come from the full sum: 0xffffffff plus X wraps to 0 in 32 bits, so 5 plus both
// stays 5, yet C and X are set. SUBX borrows likewise.
TEST_F(Instructions, ExtendAloneCarriesAndBorrows) {
    check({
        {"addx.l", {0xd181}, 0xffffffff, 0, kX, 0, kX | kC, 8},
        {"addx.l of all ones", {0xd181}, 5, 0xffffffff, kX | kZ, 5, kX | kC, 8},
        {"addx.b overflow", {0xd101}, 0x7f, 0, kX, 0x80, kN | kV, 4},
        {"subx.l of all ones", {0x9181}, 0, 0xffffffff, kX | kZ, 0, kX | kZ | kC, 8},
        {"subx.w of equals", {0x9141}, 7, 7, kX, 0xffff, kX | kN | kC, 4},
        {"negx.b", {0x4000}, 0x100, 0, kX | kZ, 0x1ff, kX | kN | kC, 4},
    });
}

// The count is taken modulo 64, so 64 shifts nothing, clears C and keeps X. Each step costs 2, on
// top of 6 for a byte or word and 8 for a long. ROXL and ROXR turn X along with the operand: a
// byte comes round in 9 steps, and a long turned left by 32 of its 33 bits equals one step right.
TEST_F(Instructions, ShiftsAtAndBeyondTheOperandWidth) {
    check({
        {"lsl.l by 64", {0xe3a8}, 1, 64, kX | kC, 1, kX, 8},
        {"lsl.b by 8", {0xe328}, 0x181, 8, 0, 0x100, kX | kZ | kC, 22},
        {"lsl.b by 9", {0xe328}, 0x81, 9, kX, 0, kZ, 24},
        {"asl.w by 15", {0xe360}, 0xffff, 15, 0, 0x8000, kX | kN | kC, 36},
        {"asl.l by 32", {0xe3a0}, 0xffffffff, 32, 0, 0, kX | kZ | kV | kC, 72},
        {"asl.l by 63", {0xe3a0}, 1, 63, kX, 0, kZ | kV, 134},
        {"asr.b by 9", {0xe220}, 0x80, 9, 0, 0xff, kX | kN | kC, 24},
        {"asr.l by 40", {0xe2a0}, 0x80000000, 40, 0, 0xffffffff, kX | kN | kC, 88},
        {"lsr.l by 32", {0xe2a8}, 0x80000000, 32, 0, 0, kX | kZ | kC, 72},
        {"lsr.l by 33", {0xe2a8}, 0xffffffff, 33, kX, 0, kZ, 74},
        {"rol.l by 32", {0xe3b8}, 1, 32, 0, 1, kC, 72},
        {"ror.w by 16", {0xe278}, 0x8000, 16, 0, 0x8000, kN | kC, 38},
        {"roxl.w by 0", {0xe370}, 1, 0, kX, 1, kX | kC, 6},
        {"roxl.b by 9", {0xe330}, 0x40, 9, kX, 0x40, kX | kC, 24},
        {"roxl.l by 32", {0xe3b0}, 4, 32, kX, 0x80000002, kN, 72},
        {"roxr.l by 32", {0xe2b0}, 0x80000002, 32, kX, 5, kX | kC, 72},
    });
}

TEST_F(Instructions, OtherDeparturesAndRareCosts) {
    check({
        {"bclr of a low bit", {0x0380}, 8, 3, 0, 0, 0, 10},
        {"bset of a low bit", {0x08c0, 0}, 0, 0, kN, 1, kN | kZ, 12},
        {"btst of an immediate", {0x033c, 0x0180}, 0, 7, kZ, 0, 0, 8},
        {"andi.l", {0x0280, 0, 1}, 3, 0, 0, 1, 0, 14},
        {"addq.w to An", {0x5248}, 0, 0, kZ, 0, kZ, 8},
        {"addq.l to An", {0x5288}, 0, 0, kZ, 0, kZ, 8},
        {"chk at its bound", {0x41bc, 100}, 100, 0, kN | kV | kC, 100, kN | kV | kC, 14},
        {"chk below a negative bound", {0x41bc, 0x9000}, 0x8000, 0, 0, 0x8000, 0, 14},
        {"dbf expires", {0x51c8, 0x0021}, 0x12340000, 0, 0, 0x1234ffff, 0, 14},
        {"bne.s rounds an odd step down", {0x6601}, 0, 0, 0, 0, 0, 10},
        {"beq.w ignores an odd step not taken", {0x6700, 0x0021}, 0, 0, 0, 0, 0, 12},
        {"move from SR in user mode", {0x40c0}, 0, 0, 0x0504, 0x0504, 0x0504, 6},
        {"move to CCR in user mode", {0x44fc, 0xffff}, 0, 0, 0, 0, 0x1f, 16},
        {"ori to CCR in user mode", {0x003c, 0xffe1}, 0, 0, kX, 0, kX | kC, 20},
    });
}

}  // namespace
