/*
 * Checks what an exception pushes, where the CPU goes on and what it costs. The tests load an
 * instruction, run it and check the registers, the frame on the system stack or both. Ordinary
 * exceptions push 6 bytes, SR and return address; an odd jump target pushes 14 and ends the run.
 */
#include "tests/core/cpu/m68k/m68k_fixture.h"

namespace {

using Exceptions = M68kFixture;

TEST_F(Exceptions, FromUserModePushTheirFrameOnTheSystemStack) {
    constexpr uint16_t kSr = 0x0300 | kV | kC;
    const struct {
        const char* name;
        Words code;
        int vector;
        // With 0 the saved address is the instruction itself, as for illegal and privileged ones;
        // 2 or 4 is its length and points behind it.
        uint16_t return_offset;
        int cycles;
        uint16_t flags_set = 0;
    } cases[] = {
        {"illegal", {0x4afc}, 4, 0, 34},
        {"a later chip's instruction", {0x4e7a}, 4, 0, 34},
        {"line A", {0xa123}, 10, 0, 4},
        {"line F", {0xf000}, 11, 0, 4},
        {"trap #15", {0x4e4f}, 47, 2, 38},
        {"trapv", {0x4e76}, 7, 2, 38},
        {"divu by zero", {0x80fc, 0}, 5, 4, 38 + 144},
        {"divs by zero", {0x81c1}, 5, 2, 38 + 158},
        {"chk above its bound", {0x45bc, 100}, 6, 4, 54},
        {"chk above a negative bound", {0x41bc, 0x8000}, 6, 4, 54, kN},
        {"rte", {0x4e73}, 8, 0, 38},
        {"stop", {0x4e72, 0x2000}, 8, 0, 38},
        {"reset", {0x4e70}, 8, 0, 38},
        {"move to usp", {0x4e60}, 8, 0, 38},
        {"move from usp", {0x4e68}, 8, 0, 38},
        {"move (a0)+,sr", {0x46d8}, 8, 0, 38},
        {"andi to sr", {0x027c, 0}, 8, 0, 38},
        {"ori to sr", {0x007c, 0x0700}, 8, 0, 34},
        {"eori to sr", {0x0a7c, 0x0700}, 8, 0, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.code, kSr);
        cpu.dreg[0] = 0x9000;
        // D2 is 1 above the CHK bound of 100. D0 as a word is -28672, above the other bound of
        // -32768 but negative, hence kN there.
        cpu.dreg[2] = 101;
        EXPECT_EQ(step(), c.cycles);
        EXPECT_EQ(cpu.pc, handler_of(c.vector));
        EXPECT_EQ(cpu.sr, kSupervisor | kSr | c.flags_set);
        EXPECT_EQ(cpu.areg[7], kSystemStack - 6);
        EXPECT_EQ(cpu.inactive_sp, kUserStack);
        EXPECT_EQ(peek(cpu.areg[7], 3),
                  Words({uint16_t(kSr | c.flags_set), 0, uint16_t(kCode + c.return_offset)}));
        EXPECT_EQ(cpu.dreg[0], 0x9000U);
        // MOVE (A0)+,SR is refused before it can step A0.
        EXPECT_EQ(cpu.areg[0], 0U);
    }
}

// TRAP #0 takes 38 of the 42 cycles and goes to 0x123000; the NOP there takes the other 4.
TEST_F(Exceptions, OddVectorIsRoundedDownAndTheRunGoesOn) {
    load({0x4e40});
    poke(32 * 4, {0x0012, 0x3001});
    EXPECT_EQ(run(42), 42);
    EXPECT_EQ(cpu.pc, 0x123002U);
}

TEST_F(Exceptions, OddTargetEndsTheRunInAnAddressError) {
    const struct {
        const char* name;
        Words code;
        uint32_t target;
        // What the instruction pushed or popped is not undone: below the 14 bytes of the frame,
        // JSR has moved the pointer down 4 and RTE up 6.
        int stack_change;
        Words stack = {};
    } cases[] = {
        {"bra.s", {0x60ff}, 0x1001, 0},
        {"bne.w", {0x6600, 0x0021}, 0x1023, 0},
        {"bsr.s", {0x6111}, 0x1013, -4},
        {"dbf", {0x51c8, 0x0021}, 0x1023, 0},
        {"jmp", {0x4ef9, 0x8012, 0x3457}, 0x80123457, 0},
        {"jsr", {0x4eb8, 0x2001}, 0x2001, -4},
        {"rts", {0x4e75}, 0x12001, 4, {1, 0x2001}},
        {"rtr", {0x4e77}, 0x12001, 6, {0xff00 | kX, 1, 0x2001}},
        {"rte", {0x4e73}, 0x12001, 6, {0x2700 | kX, 1, 0x2001}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.code, 0x2700 | kX);
        poke(kSystemStack, c.stack);
        cpu.dreg[0] = 5;
        EXPECT_EQ(run(1000), 50);
        EXPECT_EQ(cpu.pc, handler_of(3));
        EXPECT_EQ(cpu.exec_flags, 0);
        ASSERT_EQ(cpu.areg[7], kSystemStack + c.stack_change - 14);

        const uint16_t next = kCode + 2 * c.code.size();
        const Words frame = {0x16, uint16_t(c.target >> 16), uint16_t(c.target), c.code[0], 0x2700 | kX, 0,
                             next};
        EXPECT_EQ(peek(cpu.areg[7], 7), frame);
    }
}

TEST_F(Exceptions, AddressErrorNamesUserMode) {
    load({0x4ef8, 0x2001}, kZ);
    step();
    // The first word differs from the 0x16 of supervisor mode in its function code, 2 for user
    // program instead of 6.
    EXPECT_EQ(peek(kSystemStack - 14, 7), Words({0x12, 0, 0x2001, 0x4ef8, kZ, 0, kCode + 4}));
    EXPECT_EQ(cpu.inactive_sp, kUserStack);
}

}  // namespace
