// The line renderer's planes and window.
#include "tests/core/video/video_rig.h"

namespace {

using Planes = VideoRig;

void scroll_line(int line, uint16_t plane_a, uint16_t plane_b = 0) {
    write_words(kAccessVramWrite, kScrollTable + 4 * line, {plane_a, plane_b});
}

TEST_F(Planes, ScrollAcrossByScreenCellOrLine) {
    set_cells(kPlaneATable, 0, 0, {kRamp});
    set_cells(kPlaneATable, 0, 1, {kRamp});
    set_cells(kPlaneBTable, 1, 0, {0xb});
    set_cells(kPlaneBTable, 1, 1, {0xb});
    scroll_line(0, 1, 2);
    scroll_line(8, 0xfffd, 0xffff);
    scroll_line(9, 3, 4);

    const char* const lines_9[] = {".12345678.bbb", ".12345678.bbb", "45678..bbbbbb", "...12345678.b"};
    for (int mode = 0; mode < 4; ++mode) {
        set_register(kRegMode3, mode);
        EXPECT_EQ(draw().across(0, 9, 13), lines_9[mode]) << "mode " << mode;
    }
}

TEST_F(Planes, WrapAtTheirSize) {
    // The low two bits set the width and bits 4 and 5 the height, but some pairs give less than
    // they ask for: 0x31 is 64 high, and 0x12 is 32 by 32.
    const struct {
        int size, width, height;
    } cases[] = {
        {0x00, 32, 32}, {0x30, 32, 128}, {0x31, 64, 64}, {0x12, 32, 32}, {0x13, 128, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        reset();
        set_register(kRegPlaneSize, c.size);
        write_words(kAccessVramWrite, kPlaneBTable, {0xa});
        write_words(kAccessVramWrite, kPlaneBTable + 2 * (c.width * c.height - 1), {0xf});
        // One pixel right and one line down bring the last cell's corner to (0, 0) and the first
        // cell to (1, 1). A plane of 32 cells repeats after 256 pixels, hence the a at 257.
        scroll_line(0, 0, 1);
        write_words(kAccessVsramWrite, 2, {0xffff});

        const Picture picture = draw();
        EXPECT_EQ(picture.across(0, 0, 2), "f.");
        EXPECT_EQ(picture.across(0, 1, 2), ".a");
        EXPECT_EQ(picture.across(257, 1, 1), c.width == 32 ? "a" : ".");
    }
}

TEST_F(Planes, ScrollDownByColumnsWithTheStraddlingTileInTheFirst) {
    // A value fetched for a column left of the first would be 4, and the first three pixels would
    // show 5s.
    std::fill(std::begin(Vexa.cram), std::end(Vexa.cram), 4);  // what lies before the scroll values
    set_register(kRegMode3, kMode3VscrollColumns);
    write_words(kAccessVsramWrite, 0, {2, 0, 5, 0, 8});
    scroll_line(0, 3);
    for (const uint16_t priority : {uint16_t{0}, kHigh}) {
        fill_cells(kPlaneATable, 0, kStripes | priority);
        fill_cells(kPlaneATable, 1, 0xc | priority);
        EXPECT_EQ(draw().across(0, 0, 37), "333" + std::string(16, '3') + std::string(16, '6') + "cc");
    }
}

TEST_F(Planes, TileEmptyInOneColumnStillShowsInTheNext) {
    set_register(kRegMode3, kMode3VscrollColumns);
    set_tile_rows(kFreeTile, {0, 0x99999999});
    // The first 16 pixels show the tile's blank row 0 and the next ones its row 1, so a blank
    // found in one column must not be remembered for the next.
    write_words(kAccessVsramWrite, 0, {0, 0, 1});
    for (const uint16_t priority : {uint16_t{0}, kHigh}) {
        fill_cells(kPlaneATable, 0, kFreeTile | priority);
        EXPECT_EQ(draw().across(14, 0, 4), "..99");
    }
}

TEST_F(Planes, InterlaceShowsEveryOtherRowOfTallTilesWithoutShadow) {
    set_register(kRegMode4, kMode4Wide | kMode4DoubleInterlace | kMode4ShadowHighlight);
    constexpr uint16_t kTall = kRamp / 2;  // the ramp above the stripes
    set_cells(kPlaneATable, 0, 0, {kTall, kTall | kFlipV | kHigh, kTall | 0x400, kTall | 0x400 | kHigh});
    set_cells(kPlaneATable, 0, 1, {1});
    write_words(kAccessVsramWrite, 0, {1});

    const Picture picture = draw();
    // Scroll 1 picks rows 1, 3, 5 and so on of 16: four from the ramp, then stripes 2, 4, 6 and 8.
    // Row 17 is in the cell below, where tall tile 1 begins with tile 2. Flipped, row 1 becomes
    // row 14, stripe 7.
    EXPECT_EQ(picture.down(2, 0, 9), "333324682");
    EXPECT_EQ(picture.down(10, 0, 8), "75313333");
    EXPECT_EQ(picture.across(16, 0, 16), "1234567812345678");  // tile numbers wrap inside VRAM
    EXPECT_EQ(picture.at(0, 0), 0x01);
}

TEST_F(Planes, ScrolledPlaneReachesUnderTheWindowUnlessItIsHighAndOnItsLeft) {
    fill_tile(kFreeTile, 0x0f0f0f0f);
    fill_cells(kWindowTable, 0, kFreeTile);
    scroll_line(0, 4);

    fill_cells(kPlaneATable, 0, 0xa);
    set_register(kRegWindowX, 0x05);
    // Scrolled by 4, a cell of the plane covers 76 to 83 and straddles the edge at 80, so it shows
    // through the window's blank pixels at 76 and 78.
    EXPECT_EQ(draw().across(74, 0, 8), ".fafafaa");
    set_register(kRegWindowX, 0x85);
    EXPECT_EQ(draw().across(78, 0, 8), "aaafaf.f");
    fill_cells(kPlaneATable, 0, 0xa | kHigh);
    EXPECT_EQ(draw().across(78, 0, 8), "aa.f.f.f");
}

TEST_F(Planes, WindowGoesByItsFirstCellUntilItHasShownBothPriorities) {
    set_register(kRegWindowY, 2);
    set_cells(kWindowTable, 0, 0, {1 | kHigh, 2});
    set_cells(kWindowTable, 0, 1, {3, 4 | kHigh});
    const Picture picture = draw();
    EXPECT_EQ(picture.across(7, 0, 2), "1.");
    EXPECT_EQ(picture.across(7, 1, 2), "12");
    EXPECT_EQ(picture.across(7, 8, 2), "34");
}

TEST_F(Planes, HighTilesLiftTheShadow) {
    set_register(kRegMode4, kMode4Wide | kMode4ShadowHighlight);
    set_register(kRegBackground, 7);
    set_register(kRegWindowY, 0x82);
    fill_tile(kFreeTile, 0xf0000000);
    for (int row = 0; row < 3; ++row) set_cells(kPlaneBTable, 0, row, {1, 1, 1});
    set_cells(kPlaneATable, 1, 0, {kHigh, kFreeTile | kHigh});
    fill_cells(kPlaneATable, 1, kHigh);
    set_cells(kWindowTable, 0, 2, {2, kHigh});

    const Picture picture = draw();
    // 0x40 marks shadow. A high tile lifts it where its own pixels are blank too, as at (8, 0) and
    // (23, 0).
    const struct {
        int x, y, pixel;
    } cases[] = {
        {7, 0, 0x41}, {8, 0, 0x01},   {16, 0, 0x0f}, {23, 0, 0x01}, {24, 0, 0x47},
        {0, 8, 0x01}, {319, 8, 0x07}, {7, 16, 0x42}, {8, 16, 0x01}, {16, 16, 0x41},
    };
    for (const auto& c : cases) EXPECT_EQ(picture.at(c.x, c.y), c.pixel) << c.x << ", " << c.y;
}

TEST_F(Planes, AllHighPlaneLiftsTheShadowFromTheWindowBesideItToo) {
    set_register(kRegMode4, kMode4Wide | kMode4ShadowHighlight);
    set_register(kRegWindowX, 0x05);
    fill_cells(kWindowTable, 0, 2);
    fill_cells(kPlaneATable, 0, kHigh);
    EXPECT_EQ(draw().at(0, 0), 0x02);

    // One low cell at the far end of the row is enough to bring the window's shadow back.
    set_cells(kPlaneATable, 39, 0, {0});
    EXPECT_EQ(draw().at(0, 0), 0x42);
}

}  // namespace
