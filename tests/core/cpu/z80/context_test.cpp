/*
 * Checks the Z80 core's register image byte by byte: its state after init and reset, where each
 * register is stored, and what loading an image restores or repairs. The damaged image is also
 * run, to show that bad fields cannot stall or prolong execution.
 */
#include <climits>
#include <cstring>

#include "tests/core/cpu/z80/z80_fixture.h"

namespace {

Bytes image_of(const z80_register_image& cpu) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&cpu);
    return {bytes, bytes + sizeof cpu};
}

TEST_F(Z80, StartsWithNothingMappedAndResetsToZero) {
    Z80CoreInit(&cpu);
    EXPECT_EQ(cpu.af, 0x0040);
    EXPECT_EQ(cpu.ix, 0xffff);
    EXPECT_EQ(cpu.iy, 0xffff);

    // The start lies above the end, so nothing is mapped and the fetch below still reads 0xff.
    Z80CoreMapFetch(&cpu, 0x1000, 0x0fff, Vexa.zram);  // an empty range
    cpu.pc = 0x1234;
    cpu.sp = kStackTop;
    EXPECT_EQ(run(1), 11);  // 0xff is RST 38h
    EXPECT_EQ(cpu.pc, 0x38);

    Z80CoreReset(&cpu);
    EXPECT_EQ(image_of(cpu), Bytes(52));
    EXPECT_EQ(cpu.pc, 0);
}

TEST_F(Z80, RegistersLieInTheImageAsSavestatesStoreThem) {
    // Each value names its register: index 4 gets 0x7e8404, stored low byte first as 04 84. Byte
    // registers keep just the index, and the line state keeps the 7e too.
    for (int index = 0; index <= 20; ++index) Z80CoreSetReg(&cpu, index, 0x7e8000 + 0x101 * index);
    const Bytes expected = {
        0x04, 0x84, 0x05, 0x85, 0x06, 0x86, 0x03, 0x83,  // BC DE HL AF
        0x07, 0x87, 0x08, 0x88, 0x02, 0x82, 0x00, 0x00,  // IX IY SP
        0x00, 0x00, 0x00, 0x00,                          // never the PC
        0x0a, 0x8a, 0x0b, 0x8b, 0x0c, 0x8c, 0x09, 0x89,  // the shadow set
        0x0d, 0x00, 0x10, 0x11, 0x0e, 0x0f, 0x12, 0x00,  // R, its bit 7, IFF1, IFF2, I, IM, HALT
        0x00, 0x00, 0x00, 0x00, 0x13, 0x93, 0x7e, 0x00,  // the line and its state
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // cycles
    };
    EXPECT_EQ(image_of(cpu), expected);
    EXPECT_EQ(Z80CoreGetReg(&cpu, kZ80RegPc), 0x8101u);  // taken modulo 0x10000
    // Indexes 0 and 20 name no register: writes to them are dropped and reads give 0.
    EXPECT_EQ(Z80CoreGetReg(&cpu, 0), 0u);
    EXPECT_EQ(Z80CoreGetReg(&cpu, 20), 0u);
}

TEST_F(Z80, ItsOwnImageLoadsUnchanged) {
    run(5);
    enable_interrupts();
    // Accepting the interrupt leaves cycles owed, so the saved image has a nonzero count to
    // preserve.
    raise();
    const z80_register_image saved = cpu;
    Z80CoreReset(&cpu);
    Z80CoreLoadImage(&cpu, saved);
    EXPECT_EQ(image_of(cpu), image_of(saved));
}

TEST_F(Z80, ADamagedImageRunsForAboutItsBudget) {
    for (const int32_t owed : {INT_MIN, -1000000, INT_MAX}) {
        SCOPED_TRACE(owed);
        start({});
        z80_register_image image;
        std::memset(&image, 0xff, sizeof image);
        image.cycles_pending = owed;
        Z80CoreLoadImage(&cpu, image);
        EXPECT_EQ(image_of(cpu)[0x10], 0);

        raise();
        const int used = run(500);
        EXPECT_GE(used, 500);
        EXPECT_LT(used, 504);
        EXPECT_GT(cpu.pc, 0x38);
        // NOPs take 4 cycles each, so 500 cycles move the PC at most 125 bytes past 0x38.
        EXPECT_LE(cpu.pc, 0x38 + 500 / 4);
    }
}

}  // namespace
