// What the two renderers have in common, and where the fast one cuts corners.
#include <algorithm>
#include <random>

#include "tests/core/video/video_rig.h"

namespace {

// Each test of this suite runs once per renderer. The static draw hides the free function, so a
// plain draw() uses the renderer under test.
class EitherRenderer : public VideoRig, public testing::WithParamInterface<Renderer> {
protected:
    static Picture draw() { return ::draw(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Video, EitherRenderer, testing::Values(Renderer::kLine, Renderer::kFast));

TEST_P(EitherRenderer, DrawsTilesWithTheirFlipsAndPalettes) {
    // The top two bits have no effect: the backdrop is colour 0x1b, seen as b through blank
    // pixels.
    set_register(kRegBackground, 0xc0 | 0x1b);
    fill_tile(kFreeTile, 0x10f08090);
    for (const uint16_t priority : {uint16_t{0}, kHigh}) {
        const uint16_t names[] = {kRamp | palette(2), kRamp | kFlipH, kFreeTile | palette(3),
                                  kFreeTile | kFlipH, kStripes,       kStripes | kFlipV};
        for (int i = 0; i < 6; ++i)
            set_cells(kPlaneATable, i, 0, {static_cast<uint16_t>(names[i] | priority)});

        const Picture picture = draw();
        EXPECT_EQ(picture.across(0, 0, 32),
                  "12345678"
                  "87654321"
                  "1bfb8b9b"
                  "b9b8bfb1");
        EXPECT_EQ(picture.down(32, 0, 9) + picture.down(40, 0, 8), "12345678b87654321");
        EXPECT_EQ(picture.at(7, 0), 0x28);
        EXPECT_EQ(picture.at(16, 0), 0x31);
        EXPECT_EQ(picture.at(17, 0), 0x1b);
    }

    set_register(kRegMode2, 0);
    EXPECT_EQ(draw().across(0, 0, 320), std::string(320, 'b'));
}

TEST_P(EitherRenderer, StacksTheLayersByPriority) {
    // From back to front the order is low B, low A, low sprites, high B, high A, high sprites. At
    // 24 a high B tile therefore beats a low A tile and a low sprite.
    set_cells(kPlaneBTable, 0, 0, {1, 1, 1, 1 | kHigh, 1 | kHigh, 1 | kHigh});
    set_cells(kPlaneATable, 0, 0, {0, 2, 2, 2, 2 | kHigh, 2 | kHigh});
    set_sprites({{16, 0, 3}, {24, 0, 3}, {32, 0, 3}, {40, 0, 3 | kHigh}});
    EXPECT_EQ(draw().across(7, 0, 34),
              "1"
              "22222222"
              "33333333"
              "11111111"
              "22222222"
              "3");
}

TEST_P(EitherRenderer, PlacesTheWindow) {
    for (int row = 0; row < 28; ++row) {
        fill_cells(kPlaneATable, row, 0xa);
        fill_cells(kWindowTable, row, 0xe);
    }
    // The four pixels around (80, 40).
    const struct {
        // X counts in 16 pixels and Y in 8, so 5 puts either edge at the corner, and 0x80 picks
        // the right or bottom side. The window is the union of both parts, hence eeae. 0x1f puts
        // an edge beyond the screen.
        int x, y;
        const char* corner;
    } cases[] = {
        {0x00, 0x00, "aaaa"}, {0x05, 0x00, "eaea"}, {0x85, 0x00, "aeae"}, {0x00, 0x05, "eeaa"},
        {0x00, 0x85, "aaee"}, {0x85, 0x05, "eeae"}, {0x80, 0x00, "eeee"}, {0x00, 0x80, "eeee"},
        {0x1f, 0x00, "eeee"}, {0x9f, 0x9f, "aaaa"}, {0x00, 0x1f, "eeee"},
    };
    for (const auto& c : cases) {
        set_register(kRegWindowX, c.x);
        set_register(kRegWindowY, c.y);
        const Picture picture = draw();
        EXPECT_EQ(picture.across(79, 39, 2) + picture.across(79, 40, 2), c.corner) << c.x << ", " << c.y;
    }
}

TEST_P(EitherRenderer, NarrowScreenHasShorterWindowRowsAndFinerTableAddresses) {
    set_register(kRegWindowY, 0x80);
    set_register(kRegWindow, (kWindowTable + 0x800) / 0x400);
    set_register(kRegSprites, (kSpriteTable + 0x200) / 0x200);
    set_cells(kWindowTable, 0, 1, {1});
    // Window rows are 64 cells on the wide screen and 32 on the narrow one, so cell 32 here is
    // where narrow row 1 begins. The wide screen also ignores the 0x800 and 0x200 in the table
    // addresses.
    set_cells(kWindowTable + 0x800, 32, 0, {2});
    set_sprites({{8, 8, 3}});
    set_sprites({{8, 8, 4}}, kSpriteTable + 0x200);
    EXPECT_EQ(draw().across(7, 8, 2), "13");

    set_register(kRegMode4, 0);
    EXPECT_EQ(draw().across(7, 8, 2), "24");
}

TEST_P(EitherRenderer, NumbersASpritesTilesDownItsColumns) {
    const struct {
        int flips;
        const char *top, *bottom;
    } cases[] = {
        {0, "14", "36"},
        {kFlipH, "41", "63"},
        {kFlipV, "36", "14"},
        {kFlipH | kFlipV, "63", "41"},
    };
    for (const auto& c : cases) {
        // Tiles 1 to 3 go down the first column and 4 to 6 down the second. A flip mirrors the
        // whole sprite, the order of its tiles included.
        set_sprites({{3, 5, static_cast<uint16_t>(1 | c.flips), 2, 3}});
        const Picture picture = draw();
        EXPECT_EQ(picture.across(10, 5, 2), c.top);
        EXPECT_EQ(picture.across(10, 28, 2), c.bottom);
        EXPECT_EQ(picture.down(3, 4, 1) + picture.down(3, 29, 1), "..");
    }
}

TEST_P(EitherRenderer, ClipsSpritesAtEveryEdge) {
    // The first sprite loses 15 pixels at the left and top, so one pixel of tile 5 is left in the
    // corner, with 8 to its right and 6 below. The second keeps nine columns and nine lines.
    set_sprites({{-15, -15, 1, 3, 3}, {311, 215, 1, 4, 3}});
    const Picture picture = draw();
    EXPECT_EQ(picture.across(0, 0, 10), "588888888.");
    EXPECT_EQ(picture.down(0, 0, 10), "566666666.");
    EXPECT_EQ(picture.across(310, 223, 10), ".222222225");
    EXPECT_EQ(picture.across(0, 220, 24), std::string(24, '.'));
}

TEST_P(EitherRenderer, WrapsAddressesInsideVram) {
    // Tile 0x7ff is the last in VRAM, so the sprite goes on with tile 0, which is blank, and tile
    // 1.
    fill_tile(0x7ff, 0xcccccccc);
    set_sprites({{0, 0, 0x7ff, 3}});
    EXPECT_EQ(draw().across(7, 0, 10), "c........1");

    // Entry 69 of a table at the very end is the third and fourth rows of tile 1.
    set_register(kRegMode4, 0);
    set_register(kRegSprites, 0x7f);
    // Entry 69 is 552 bytes on from 0xfe00, at 0x10028, which wraps to 0x28.
    write_words(kAccessVramWrite, 0xfe00, {0, 69});
    write_words(kAccessVramWrite, 5 * 8, {128, 0, 5, 128});
    EXPECT_EQ(draw().across(7, 0, 2), "5.");
}

using FastRenderer = VideoRig;

TEST_F(FastRenderer, ScrollsEachRowOfTilesAsItsTopLine) {
    set_register(kRegMode3, kMode3HscrollFine);
    set_register(kRegPlaneSize, 0x02);  // 64 cells wide here
    set_cells(kPlaneATable, 0, 0, {1});
    set_cells(kPlaneATable, 0, 1, {2});
    write_words(kAccessVsramWrite, 0, {3});
    write_words(kAccessVramWrite, kScrollTable, {1});
    write_words(kAccessVramWrite, kScrollTable + 4 * 5, {2});

    const Picture picture = draw(Renderer::kFast);
    EXPECT_EQ(picture.across(0, 4, 3), ".11");
    EXPECT_EQ(picture.across(0, 5, 3), "..2");
    EXPECT_EQ(picture.across(0, 12, 3), "..2");
}

TEST_F(FastRenderer, WindowHasThePriorityOfItsCorner) {
    set_register(kRegWindowY, 1);
    set_sprites({{4, 0, 9}});
    // The low corner lets the sprite cover the high 2 as well. Below, a high corner puts even the
    // low 2 above the sprite.
    set_cells(kWindowTable, 0, 0, {1, 2 | kHigh});
    EXPECT_EQ(draw(Renderer::kFast).across(3, 0, 10), "1999999992");
    set_cells(kWindowTable, 0, 0, {1 | kHigh, 2});
    EXPECT_EQ(draw(Renderer::kFast).across(3, 0, 10), "1111122222");
}

TEST_F(FastRenderer, MasksHideWholeSpritesAtTheTopOrBottom) {
    const struct {
        std::vector<int> mask_tops;
        int top;
        bool shown;
    } cases[] = {
        {{0}, 9, false},    {{0}, 10, true},      {{40}, 44, true},    {{210}, 210, false},
        {{210}, 209, true}, {{16, 0}, 25, false}, {{32, 0}, 36, true}, {{194, 210}, 194, false},
    };
    for (const auto& c : cases) {
        std::vector<TestSprite> sprites;
        for (const int top : c.mask_tops) sprites.push_back({kMaskX, top, 0, 1, 2});
        sprites.push_back({0, c.top, 1});
        set_sprites(sprites);
        EXPECT_EQ(draw(Renderer::kFast).at(0, c.top), c.shown) << "case " << &c - cases;
    }
}

class RandomScenes : public VideoRig {
protected:
    int below(int limit) { return static_cast<int>(random_() % limit); }
    uint16_t any_word() { return random_(); }

    // With runs of opaque, patchy and empty tile rows.
    void scramble_memories() {
        send_command(kAccessVramWrite, 0);
        // A run is 16 words, or one tile. Kind 0 is empty, kind 1 keeps the bits that two random
        // words share, which blanks about a third of its pixels, and the other two are plain
        // random.
        for (int run = 0; run < 0x8000 / 16; ++run) {
            const int kind = below(4);
            for (int i = 0; i < 16; ++i)
                VexaVdpWrite(kDataPort, kind ? any_word() & (kind > 1 ? 0xffff : any_word()) : 0);
        }
        for (uint16_t& word : Vexa.vsram) word = any_word();
        for (uint16_t& word : Vexa.cram) word = any_word();
    }

    // The fixed seed repeats the same scenes on every run. One more draw from it anywhere changes
    // those that follow.
    std::mt19937 random_{1};
};

TEST_F(RandomScenes, LookTheSameInBothRenderers) {
    for (int scene = 0; scene < 24; ++scene) {
        scramble_memories();
        for (uint16_t& scroll : Vexa.vsram) scroll &= 0x1ff;  // all that the fast renderer reads
        set_register(kRegMode4, below(2));
        set_register(kRegPlaneSize, std::vector{0x00, 0x10, 0x30, 0x01, 0x11, 0x03}[scene % 6]);
        set_register(kRegBackground, below(64));
        // Ten sprites of at most four cells come to 40 on a line, which the line renderer still
        // draws in full on a wide screen.
        std::vector<TestSprite> sprites(10);
        for (TestSprite& s : sprites)
            s = {below(380) - 40, below(280) - 40, any_word(), 1 + below(4), 1 + below(4)};
        set_sprites(sprites);

        EXPECT_TRUE(draw(Renderer::kLine).pixels == draw(Renderer::kFast).pixels) << "scene " << scene;
    }
}

// The sanitizers are the real judges of this one.
TEST_F(RandomScenes, StayInsideTheirBuffersInEveryMode) {
    for (int scene = 0; scene < 160; ++scene) {
        // Sixteen scenes share one filling of the memories, which the port writes below go on
        // changing.
        if (scene % 16 == 0) {
            reset();
            scramble_memories();
        }
        for (uint8_t& value : Vexa.video.reg) value = any_word();
        // With the display off there would be nothing but backdrop to draw.
        Vexa.video.reg[kRegMode2] |= kMode2DisplayEnable;
        if (below(2)) Vexa.video.reg[kRegWindowY] = 0;
        VexaOptions = any_word() & (kOptionAccurateSprites | kOptionUncentredH32);

        const std::vector<uint8_t> fast = draw(Renderer::kFast).pixels;
        // The fast renderer gives bare colour numbers, without marks for shadow or highlight, so a
        // pixel stays below 64.
        ASSERT_LT(*std::max_element(fast.begin(), fast.end()), 64);

        std::vector<uint16_t> line(320);
        VexaLineOutputSelect(scene % 3);
        VexaLineOutPtr = line.data();
        LineFrameBegin();
        for (int y = 0; y < 240; ++y) {
            // Random words between lines reach the memories and, through the control port,
            // registers and addresses, so a line can find its tables moved in mid-frame.
            VexaVdpWrite(below(4) ? kDataPort : kControlPort, any_word());
            VexaVdpRead(below(32));
            VexaLineDraw(y);
        }
    }
}

}  // namespace
