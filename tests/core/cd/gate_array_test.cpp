/*
 * Checks the registers that the two CPUs share, from both sides: which bits a CPU may change, how
 * the main CPU restarts the sub CPU, which interrupt is taken first, and when a polling sub CPU is
 * parked. The main CPU sees them from 0xa12000 and the sub CPU from 0xff8000, so a test can write
 * on one side and look on the other.
 */
#include "core/cd/sub_cpu.h"
#include "tests/core/cd/cd_console.h"

namespace {

using GateArray = CdConsole;

TEST_F(GateArray, EachCpuWritesOnlyItsHalfOfTheMailbox) {
    // The four bytes span 0x1e to 0x21. Those below 0x20 keep the main CPU's values and the others
    // the sub CPU's.
    VexaCdMainWrite32(0xa1201e, 0x11223344);
    VexaCdSubWrite32(0xff801e, 0x55667788);
    EXPECT_EQ(VexaCdMainRead32(0xa1201e), 0x11227788);
    EXPECT_EQ(VexaCdSubRead32(0xff801e), 0x11227788);

    VexaCdMainWrite16(0xa1200e, 0x1234);
    set_gate16(0x0e, 0x5678);
    EXPECT_EQ(gate16(0x0e), 0x1278);

    VexaCdMainWrite8(0xa1200f, 0x81);
    set_gate8(0x0e, 0x03);
    EXPECT_EQ(VexaCdMainRead16(0xa1200e), 0x0381);
}

TEST_F(GateArray, SubRegistersKeepOnlyTheirOwnBits) {
    const struct {
        uint32_t offset;
        uint16_t written, read;
    } cases[] = {
        {0x00, 0xfffe, 0x0301}, {0x04, 0xff0b, 0x070b},  {0x0a, 0x1234, 0x1234},  {0x30, 0x1234, 0x0034},
        {0x32, 0x000e, 0x000e}, {0x34, 0xffff, 0x0000},  {0x36, 0xfffb, 0x0003},  {0x38, 0xffff, 0x0000},
        {0x40, 0xfff0, 0x000f}, {0x58, 0xffff, 0x0007},  {0x5a, 0xffff, 0xffe0},  {0x5c, 0xffff, 0x001f},
        {0x5e, 0xffff, 0xfff8}, {0x60, 0xffff, 0x003f},  {0x62, 0xffff, 0x01ff},  {0x64, 0xffff, 0x00ff},
        {0x66, 0xffff, 0x0000}, {0x1fe, 0x1234, 0x1234}, {0x200, 0x1234, 0x0000},
    };
    for (const auto& c : cases) {
        set_gate16(c.offset, c.written);
        EXPECT_EQ(gate16(c.offset), c.read) << std::hex << c.offset;
    }
    // The sub CPU read 0x070b here; the main CPU sees the upper byte but not the controller's
    // index.
    EXPECT_EQ(VexaCdMainRead16(0xa12004), 0x0700);
    EXPECT_EQ(VexaCdMainRead16(0xa1200a), 0);
    EXPECT_EQ(VexaCdMainRead16(0xa12030), 0);
}

TEST_F(GateArray, WidensFontBitsToPixels) {
    set_gate16(0x4c, 0x00a3);
    set_gate16(0x4e, 0x86c1);
    // 0x86 is 10000110 in binary. A 1 becomes the digit a and a 0 the digit 3, both taken from
    // 0x4c, which gives a3333aa3.
    EXPECT_EQ(VexaCdSubRead32(0xff8050), 0xa3333aa3);
    EXPECT_EQ(VexaCdSubRead32(0xff8054), 0xaa33333a);
}

TEST_F(GateArray, MainCpuSetsItsHorizontalInterruptVector) {
    VexaCdMainWrite16(0xa12006, 0xfd0c);
    EXPECT_EQ(VexaCdMainRead32(0x70), 0xfffffd0c);
    EXPECT_EQ(VexaCdMainRead16(0xa12006), 0xfd0c);
}

TEST_F(GateArray, OnlyTheFirstReleaseAfterAResetRestartsTheSubCpu) {
    start_sub_cpu({op::spin()});
    EXPECT_EQ(VexaSubCpu.areg[7], 0x8000);
    const struct {
        uint8_t control;
        bool restarts;
    } steps[] = {{1, false}, {3, false}, {1, false}, {0, false}, {3, false}, {1, true}, {1, false}};
    for (const auto& step : steps) {
        // A restart would replace this marker. After the 0, writing 3 does not restart the CPU
        // yet, as bit 1 is still set; the 1 that follows does, and a second 1 changes nothing.
        VexaSubCpu.pc = 0x1234;
        VexaCdMainWrite8(0xa12001, step.control);
        EXPECT_EQ(VexaSubCpu.pc, step.restarts ? kSubEntry : 0x1234);
        EXPECT_EQ(VexaCdMainRead8(0xa12001), step.control);
    }
    // Restarting the sub CPU must leave the main CPU selected.
    EXPECT_EQ(M68kCurrent, &VexaCpu);
}

TEST_F(GateArray, InterruptsAreTakenHighestFirstWhileEnabled) {
    VexaCdMainWrite8(0xa12000, 1);
    EXPECT_EQ(VexaSubCpu.irql, 0);

    // Bits 5, 2 and 1 enable the levels of the same numbers. The level 2 request made before this
    // was not kept, or irql would be 2 below instead of 1.
    set_gate8(0x33, 0x26);
    EXPECT_EQ(VexaCdMainRead8(0xa12000), 0x80);
    VexaSubCpuIrq(1);
    EXPECT_EQ(VexaSubCpu.irql, 1);
    VexaSubCpuIrq(5);
    VexaSubCpuIrq(3);
    VexaCdMainWrite8(0xa12000, 1);
    for (const int level : {5, 2, 1}) {
        EXPECT_EQ(VexaSubCpu.irql, level);
        VexaSubCpu.irq_ack_callback(level);
    }
    EXPECT_EQ(VexaSubCpu.irql, 0);
    // Level 3 is not enabled, so its request is still waiting.
    EXPECT_EQ(cd.m.s68k_pend_irq, 1 << 3);
}

struct PollDetector : CdConsole {
    static void poll(uint32_t offset, int times, int cycles_apart = 124) {
        for (; times > 0; --times) {
            VexaSubCpuCyclesTarget += cycles_apart;
            gate8(offset);
        }
    }
};

TEST_F(PollDetector, ParksOnTheSeventeenthQuickRereadOfOneRegister) {
    // Reads 125 cycles apart are too slow to count, and 16 quick rereads are one too few. Changing
    // to 0x0f starts the count afresh, so 17 reads there are a first read and 16 rereads.
    poll(0x0e, 40, 125);
    poll(0x0e, 16);
    poll(0x0f, 17);
    EXPECT_FALSE(sub_cpu_stopped());
    poll(0x0f, 1);
    EXPECT_TRUE(sub_cpu_stopped());
}

TEST_F(PollDetector, OnlyAWriteToThePolledWordWakesTheSubCpu) {
    for (const uint32_t offset : {0x03, 0x0e, 0x13}) {
        poll(offset, 18);
        // Even for 0x13 this is another word, as that byte belongs to the one at 0x12.
        VexaCdMainWrite16(0xa12010, 1);
        EXPECT_TRUE(sub_cpu_stopped()) << offset;
        VexaCdMainWrite16(0xa12000 + offset, 0);
        EXPECT_FALSE(sub_cpu_stopped()) << offset;
    }
}

}  // namespace
