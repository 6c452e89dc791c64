/*
 * Draws small pictures with the Mega-CD's stamp renderer and compares the image, the time taken
 * and the interrupt at the end. Tests put stamps, map entries and traces into word RAM; start()
 * then writes the registers, the height last because that write sets the job off. The pixels are
 * in the image as soon as start() returns, while VexaGfxStep() and run_frames() let the job's time
 * pass. The constructor's map, image and column height hold until a test sets its own.
 */
#include "core/cd/graphics.h"

#include <cstring>

#include "tests/core/cd/cd_console.h"

namespace {

struct Graphics : CdConsole {
    static constexpr uint32_t kTraces = 0x8000;
    static constexpr uint32_t kImage = 0xc000;
    static constexpr uint32_t kMap = 0x18000;
    // Steps carry 11 fraction bits and start positions 3, hence the factor of 8 in trace().
    static constexpr int kOnePixel = 0x800;

    Graphics() {
        VexaOptions |= kOptionCdGraphics;
        set_gate8(0x33, 0x02);
        set_gate16(0x5a, kMap / 4);
        // The register holds the height of a column in cells less one, so 1 makes columns of 16
        // lines, 64 bytes apart.
        set_gate16(0x5c, 1);
        set_gate16(0x5e, kImage / 4);
    }

    static void poke(uint32_t address, uint16_t word) { VexaCdSubWrite16(0x80000 + address, word); }
    static uint32_t row(uint32_t address) { return VexaCdSubRead32(0x80000 + address); }

    // Stamps and images alike are columns of cells.
    static void plot(uint32_t base, int height, int x, int y, int colour) {
        // A cell has 4 bytes a line: pixel (9, 2) of a 16-line stamp is the low half of byte 64 +
        // 8 + 0.
        const uint32_t address = 0x80000 + base + x / 8 * height * 4 + y * 4 + x % 8 / 2;
        const int shift = x % 2 ? 0 : 4;
        VexaCdSubWrite8(address, (VexaCdSubRead8(address) & ~(0xf << shift)) | colour << shift);
    }

    static void trace(int number, int x, int y, int step_x, int step_y) {
        const int words[] = {x * 8, y * 8, step_x, step_y};
        for (int i = 0; i < 4; ++i) poke(kTraces + 8 * number + 2 * i, words[i]);
    }

    static void start(int map_kind, int width, int height, uint32_t traces = kTraces) {
        set_gate16(0x58, map_kind);
        set_gate16(0x62, width);
        // One long write puts the height in 0x64 and the trace base, in units of 4 bytes, in 0x66,
        // so the base is there when the job starts.
        VexaCdSubWrite32(0xff8064, height << 16 | traces / 4);
    }

    static int sample(int map_kind, int x, int y) {
        trace(0, x, y, 0, 0);
        start(map_kind, 1, 1);
        return row(kImage) >> 28;
    }

    static int steps_to_finish() {
        int steps = 1;
        for (; graphics_busy() && steps < 1000; ++steps) VexaGfxStep();
        return steps;
    }
};

TEST_F(Graphics, TurnsAndFlipsStampsOfBothSizes) {
    for (const int side : {16, 32}) {
        const int u = 3, v = 10, last = side - 1;
        // Entry i is the texel that orientation i brings to (u, v). With side 16 the second is (5,
        // 3); it gets colour 2, which map word 1 << 13 | 4 must show.
        const int texels[8][2] = {{u, v},        {last - v, u},        {last - u, last - v}, {v, last - u},
                                  {last - u, v}, {last - v, last - u}, {u, last - v},        {v, u}};
        for (int i = 0; i < 8; ++i) plot(4 * 128, side, texels[i][0], texels[i][1], i + 1);
        for (int i = 0; i < 8; ++i) {
            poke(kMap, i << 13 | 4);
            EXPECT_EQ(sample(side == 32 ? 2 : 0, u, v), i + 1) << side;
        }
    }
}

TEST_F(Graphics, FindsTheStampInEachKindOfMap) {
    plot(0, 16, 1, 2, 7);  // stamp 0 is empty whatever it holds
    plot(128, 16, 1, 2, 9);
    set_gate16(0x5a, (kMap + 0x80) / 4);
    const struct {
        int kind, size, side;
        uint32_t map;
    } cases[] = {{0, 256, 16, kMap}, {2, 256, 32, kMap + 0x80}, {4, 4096, 16, 0x20000}, {6, 4096, 32, kMap}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const int x = c.size - c.side + 1, y = 3 * c.side + 2;
        // Row 3, last column: for kind 0 that is entry 4 * 16 - 1 = 63, and the pixel (241, 50)
        // falls on texel (1, 2) of its stamp.
        const uint32_t entry = c.map + 2 * (4 * c.size / c.side - 1);
        poke(entry, 1);
        EXPECT_EQ(sample(c.kind, x, y), 9);
        EXPECT_EQ(sample(c.kind, x - c.side, y), 0);
        EXPECT_EQ(sample(c.kind, x + c.size, y), 0);
        EXPECT_EQ(sample(c.kind, x, y + c.size), 0);
        EXPECT_EQ(sample(c.kind | 1, x + c.size, y + c.size), 9);
        poke(entry, 0);
    }
}

TEST_F(Graphics, DrawsEachTraceAcrossTheCellsUnderThePriorityMode) {
    poke(kMap, 1);
    for (int i = 0; i < 16; ++i) plot(128, 16, i, 0, i);
    trace(0, 0, 0, kOnePixel, 0);
    // Goes back half a pixel a dot: 2, 1.5, 1, 0.5 and 0 give 2 1 1 0 0, and the last two
    // positions lie left of the map and give 0.
    trace(1, 2, 0, -kOnePixel / 2, 0);
    set_gate16(0x60, 7 << 3 | 5);
    const struct {
        int priority;
        uint32_t first_line[2], second_line[2];
    } cases[] = {
        {0, {0xf0f0f012, 0x3456f0f0}, {0xf0f0f211, 0x0000f0f0}},
        {1, {0xf0f0f0f2, 0xf4f6f0f0}, {0xf0f0f2f1, 0xf0f0f0f0}},
        {2, {0xf0f0f012, 0x3456f0f0}, {0xf0f0f211, 0xf0f0f0f0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priority);
        // Dots of 15 and 0 in turn tell the modes apart: 0 writes every dot, 1 fills only dots
        // that are 0, and 2 writes only colours other than 0.
        for (uint32_t i = 0; i < 128; i += 2) poke(kImage + i, 0xf0f0);
        set_gate8(0x03, c.priority << 3);
        start(0, 7, 2);
        for (int column = 0; column < 2; ++column) {
            EXPECT_EQ(row(kImage + 64 * column + 28), c.first_line[column]);
            EXPECT_EQ(row(kImage + 64 * column + 32), c.second_line[column]);
        }
    }
}

// Each pixel is written before the next is fetched, even from the row that is being drawn.
TEST_F(Graphics, DrawsPixelAfterPixelOverTheStampsAndTheMapItReads) {
    poke(kMap, 1);
    poke(0x80, 0x1234);
    poke(0x82, 0x5678);
    trace(0, 0, 0, kOnePixel, 0);
    set_gate16(0x5e, 0x80 / 4);
    // The image lies one dot to the right of the stamp it reads, so the first dot's 1 is carried
    // along the whole row.
    set_gate16(0x60, 1);
    start(0, 7, 1);
    EXPECT_EQ(row(0x80), 0x11111111);

    // The first pixel turns map entry 0 into stamp 2, and the second comes from there.
    poke(kMap, 1);
    poke(kMap + 2, 0);
    poke(0x80, 0x2000);
    poke(0x100, 0x5000);
    trace(0, 0, 0, 0, 0);
    set_gate16(0x5e, kMap / 4);
    set_gate16(0x60, 3);
    start(0, 2, 1);
    EXPECT_EQ(row(kMap), 0x00025000);
}

TEST_F(Graphics, TakesItsTimeWhetherOrNotItDraws) {
    // 160 * 100 pixels take 100 steps and 256 * 10 take 16, which is 160 pixels a step.
    const struct {
        int width, height, steps;
    } cases[] = {{160, 100, 100}, {0, 21, 4}, {256, 10, 16}, {8, 0, 1}};
    for (const bool draws : {true, false}) {
        VexaOptions = draws ? kOptionCdGraphics : 0;
        for (const auto& c : cases) {
            poke(kImage, 0xffff);
            start(0, c.width, c.height);
            EXPECT_EQ(steps_to_finish(), c.steps) << c.width;
            EXPECT_EQ(row(kImage) == 0, draws && c.width && c.height);
            EXPECT_EQ(gate16(0x64), 0);
            EXPECT_EQ(VexaSubCpu.irql, 1);
            VexaSubCpu.irq_ack_callback(1);
        }
    }
}

TEST_F(Graphics, RunsWithTheFrameUnlessStoppedOrInOneMegabitMode) {
    start(0, 160, 100);
    EXPECT_EQ(gate16(0x58), 0x8000);
    set_gate16(0x58, 0);
    set_gate8(0x03, 0x04);
    start(0, 160, 100);
    run_frames(1);
    EXPECT_EQ(VexaSubCpu.irql, 0);

    set_gate8(0x03, 0x00);
    start(0, 160, 100);
    run_frames(1);
    EXPECT_EQ(VexaSubCpu.irql, 1);
}

TEST_F(Graphics, WrapsEveryAddressInsideWordRam) {
    // The last large stamp's second column of cells, the second trace and the image's second column.
    poke(kMap, 0x7ff);
    // Stamp 0x7ff starts at 0x3ff80, so its second column, 128 bytes on, wraps to 0.
    plot(0, 32, 0, 8, 5);
    poke(0x3fff8, 8 * 8);
    poke(0x3fffa, 8 * 8);
    poke(0, 8 * 8);
    poke(2, 8 * 8);
    set_gate16(0x5c, 0x1f);
    // The image starts at 0x3fe00, and a column of 32 cells is 0x400 bytes, so the second one
    // wraps to 0x200.
    set_gate16(0x5e, 0xff80);
    start(2, 16, 2, 0x3fff8);
    EXPECT_EQ(row(0x200), 0x55555555);
    EXPECT_EQ(row(0x204), 0x55555555);

    // The same for a job that came from a savestate.
    std::memset(&cd.rot_comp, 0xff, sizeof cd.rot_comp);
    const Bytes before = bytes_of(cd.pcm_ram);
    EXPECT_EQ(steps_to_finish(), 2);
    EXPECT_EQ(bytes_of(cd.pcm_ram), before);
}

}  // namespace
