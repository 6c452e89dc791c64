/*
 * Checks the timing arithmetic by itself, without running a CPU. The DMA test puts registers,
 * status and a word count straight into the global console state, then calls VexaDmaBusyCycles
 * until the count reaches zero, so the loop ends only if the calls keep lowering it. The second
 * test probes line_at_cycle at and beyond its limits.
 */
#include "core/dma_timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cycle_to_line.h"
#include "core/video/registers.h"

namespace {

TEST(DmaTiming, WorksATransferOffLineByLine) {
    // The 17 words to CRAM show the rule: 16 fill a line of 488 cycles, and the one left over
    // costs 488 / 16, cut to 30.
    const struct {
        const char* name;
        uint8_t mode;
        uint8_t type;
        bool wide;
        bool display;
        bool vblank;
        uint16_t words;
        std::vector<int> cycles;
    } cases[] = {
        {"to VRAM, active", 0x00, kAccessVramWrite, true, true, false, 100, {488, 488, 488, 488, 81}},
        {"to VRAM from RAM, blank", 0x7f, kAccessVramWrite, true, true, true, 204, {488, 487}},
        {"to CRAM, active", 0x00, kAccessCramWrite, false, true, false, 17, {488, 30}},
        {"to VSRAM, display off", 0x00, kAccessVsramWrite, false, false, false, 167, {487}},
        {"fill, blank", 0x80, kAccessVramWrite, true, true, true, 200, {0}},
        {"copy, active", 0xc0, kAccessVramRead, false, true, false, 17, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vexa.video.reg[kRegDmaSourceHigh] = c.mode;
        Vexa.video.reg[kRegMode4] = c.wide ? kMode4Wide : 0;
        Vexa.video.reg[kRegMode2] = c.display ? kMode2DisplayEnable : 0;
        Vexa.video.type = c.type;
        Vexa.video.status = kStatusDmaBusy | (c.vblank ? kStatusVblank : 0);
        Vexa.m.dmaWordsLeft = c.words;

        std::vector<int> cycles;
        while (Vexa.m.dmaWordsLeft) {
            EXPECT_TRUE(Vexa.video.status & kStatusDmaBusy);
            cycles.push_back(VexaDmaBusyCycles());
        }
        EXPECT_EQ(cycles, c.cycles);
        // Fills and copies have bit 7 set; they cost the CPU nothing and clear the busy flag
        // themselves when the count runs out. After other transfers the flag is still set.
        const bool inside_vdp = c.mode & 0x80;
        EXPECT_EQ(!(Vexa.video.status & kStatusDmaBusy), inside_vdp);
    }
}

TEST(CycleToLine, StaysInsideTheFrame) {
    EXPECT_EQ(line_at_cycle(-100000), 0);
    EXPECT_EQ(line_at_cycle(511), 0);
    EXPECT_EQ(line_at_cycle(512), 1);
    EXPECT_EQ(line_at_cycle(16 * 6841), 224);
    EXPECT_EQ(line_at_cycle(595 * 256), 311);
    EXPECT_EQ(line_at_cycle(1 << 30), 311);
}

}  // namespace
