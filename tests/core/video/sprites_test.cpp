// The line renderer's sprites.
#include "tests/core/video/video_rig.h"

namespace {

// Each test runs with sprites in order, and with accurate ones.
class Sprites : public VideoRig, public testing::WithParamInterface<bool> {
protected:
    Sprites() { VexaOptions |= accurate() ? kOptionAccurateSprites : 0; }
    static bool accurate() { return GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Accurate, Sprites, testing::Bool());

bool collided() { return VexaVdpRead(kControlPort) & kStatusSpriteCollision; }

TEST_P(Sprites, OverlapByOrderAndPriority) {
    set_sprites({{0, 0, 1}, {8, 0, 2}});
    draw();
    EXPECT_EQ(collided(), !accurate());

    set_sprites({{0, 0, 1}, {4, 0, 2}, {8, 0, 3 | kHigh}});
    EXPECT_EQ(draw().across(0, 0, 16), accurate() ? "1111111122223333" : "1111111133333333");
    EXPECT_TRUE(collided());
}

TEST_P(Sprites, LineHoldsTwentyOfThemAndFortyCells) {
    std::vector<TestSprite> sprites{{400, 0, 1}};  // out of sight, but counted
    for (int i = 0; i < 21; ++i) sprites.push_back({8 * i, 0, 1});
    set_sprites(sprites);
    EXPECT_EQ(draw().across(19 * 8 - 1, 0, 2), "1.");

    sprites.assign(9, {0, 0, 1, 4});
    sprites.insert(sprites.end(), {{100, 0, 1, 4}, {132, 0, 5}});
    set_sprites(sprites);
    EXPECT_EQ(draw().across(131, 0, 2), "4.");
}

TEST_P(Sprites, MasksHideTheLaterOnes) {
    const TestSprite first{0, 0, 1}, second{1, 0, 2}, third{2, 0, 3};
    const TestSprite mask{kMaskX, 0, 0}, switch_here{kMaskSwitchX, 0, 0};
    const TestSprite switch_elsewhere{kMaskSwitchX, 200, 0}, switch_off_screen{kMaskSwitchX, -8, 0};
    const struct {
        std::vector<TestSprite> sprites;
        const char* shown;
    } cases[] = {
        {{first, mask, second}, "1.."},
        {{first, {kMaskX, 1, 0}, second}, "12."},
        {{switch_elsewhere, first, mask, second, third}, "123"},
        {{switch_off_screen, first, mask, second}, "1.."},
        {{switch_here, first, mask, second}, "1.."},
        {{switch_elsewhere, first, mask, second, mask, third}, "12."},
        {{switch_elsewhere, first, mask, second, switch_elsewhere, mask, third}, "123"},
        {{switch_elsewhere, first, mask, second, switch_here, third}, accurate() ? "12." : "1.."},
    };
    for (const auto& c : cases) {
        set_sprites(c.sprites);
        EXPECT_EQ(draw().across(7, 0, 3), c.shown) << "case " << &c - cases;
    }
}

TEST_P(Sprites, OperatorsShadeWhatLiesUnderThem) {
    set_register(kRegBackground, 7);
    fill_tile(kFreeTile, 0xef500000);
    set_sprites({{0, 0, kFreeTile | palette(3)},
                 {8, 0, kFreeTile | palette(1)},
                 {16, 0, kFreeTile | palette(3) | kHigh | kFlipH},
                 {0, 8, kFreeTile | palette(3)}});
    set_cells(kPlaneATable, 0, 1, {kHigh});
    EXPECT_EQ(draw().at(0, 0), 0x3e);

    set_register(kRegMode4, kMode4Wide | kMode4ShadowHighlight);
    const Picture picture = draw();
    // The 8-bit line shows a shadow operator's mark as plain shadow.
    const struct {
        int x, y, pixel;
    } cases[] = {
        {0, 0, 0x87},  {1, 0, 0x47},  {2, 0, 0x75},  {8, 0, 0x5e}, {10, 0, 0x55},
        {21, 0, 0x35}, {22, 0, 0x47}, {23, 0, 0x87}, {1, 8, 0x47}, {2, 8, 0x35},
    };
    for (const auto& c : cases) EXPECT_EQ(picture.at(c.x, c.y), c.pixel) << c.x << ", " << c.y;
}

TEST_P(Sprites, OperatorOverAnotherSpriteLeavesNoMarkOfItsOrder) {
    set_register(kRegMode4, kMode4Wide | kMode4ShadowHighlight);
    set_sprites({{0, 0, 14 | palette(3) | kHigh}, {0, 0, 2 | kHigh}});
    EXPECT_EQ(draw().at(0, 0), accurate() ? 0x02 : 0x82);
}

TEST_P(Sprites, RightMarginIsClearedWithTheLine) {
    set_sprites({{319, 0, 1}});
    EXPECT_EQ(draw().down(319, 0, 9), "11111111.");
    EXPECT_EQ(collided(), !accurate());
}

TEST_P(Sprites, OneAtTheBottomOfATallScreenStaysThere) {
    set_register(kRegMode2, kMode2DisplayEnable | kMode2Tall);
    set_sprites({{0, 239, 1, 1, 4}, {0, 240, 5, 1, 4}});
    EXPECT_EQ(draw().down(0, 0, 240), std::string(239, '.') + "1");
}

TEST_P(Sprites, FollowChangesInMidFrame) {
    constexpr int kOtherTable = 0xf000;
    set_sprites({{4, 100, 3, 2}}, kOtherTable);
    set_sprites({{0, 0, 1}});
    LineFrameBegin();
    EXPECT_EQ(draw_line(0).across(0, 0, 13), "11111111.....");

    set_sprites({{2, 0, 2}});
    EXPECT_EQ(draw_line(1).across(0, 0, 13), "..22222222...");

    set_register(kRegSprites, kOtherTable / 0x200);  // tops and sizes stay as they were
    EXPECT_EQ(draw_line(2).across(0, 0, 13), "....33333333.");
}

void write_elsewhere() { write_words(kAccessVramWrite, kScrollTable, {0}); }

// The cache keeps the tops and sizes of a table that only moved, until any VRAM write: then it reads
// the table where it now lies.
TEST_P(Sprites, AnyWriteRereadsATableThatMoved) {
    constexpr int kFarTable = 0xf000;
    constexpr int kNarrowTable =
        kSpriteTable + 0x200;  // where bit 0 of the register leads on a narrow screen
    const struct {
        const char* name;
        void (*change)();
    } cases[] = {
        {"write, then move", [] { write_elsewhere(), set_register(kRegSprites, kFarTable / 0x200); }},
        {"move, draw, write",
         [] {
             set_register(kRegSprites, kFarTable / 0x200);
             EXPECT_EQ(draw_line(1).across(0, 0, 13), "....33333333.");
             write_elsewhere();
         }},
        {"narrow screen, write", [] { set_register(kRegMode4, 0), write_elsewhere(); }},
        {"write, narrow screen", [] { write_elsewhere(), set_register(kRegMode4, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_register(kRegMode4, kMode4Wide);
        set_register(kRegSprites, kNarrowTable / 0x200);
        set_sprites({{4, 100, 3, 2}}, kFarTable);
        set_sprites({{4, 100, 3, 2}}, kNarrowTable);
        set_sprites({{0, 0, 1}});
        LineFrameBegin();
        EXPECT_EQ(draw_line(0).across(0, 0, 13), "11111111.....");

        c.change();
        EXPECT_EQ(draw_line(2).across(0, 0, 13), ".............");
        EXPECT_EQ(draw_line(100).across(0, 0, 21), "....3333333344444444.");
    }
}

// Three tables whose sprite lies at different lines, with A lower than B: a refresh keeps the tops that
// the cache holds, so it shows a table's sprite at another table's line. On a narrow screen the
// register's bit 0 counts, and the register that points at A there points at N.
constexpr int kTableA = kSpriteTable;
constexpr int kTableB = 0xf000;
constexpr int kTableN = kTableA + 0x200;
constexpr int kOddA = kTableA / 0x200 | 1;

void point_at(int table) { set_register(kRegSprites, table / 0x200); }
void narrow_screen() { set_register(kRegMode4, 0); }
void show(bool display) {
    set_register(kRegMode2, display ? kMode2DisplayEnable | kMode2DmaEnable : kMode2DmaEnable);
}
void line(int number) { draw_line(number); }
// Both far from every table, into the blank tile that the planes show.
void write_far() { write_words(kAccessVramWrite, 0x0000, {0}); }
void fill_far() {
    set_register(kRegDmaLengthLow, 4);
    set_register(kRegDmaLengthHigh, 0);
    set_register(kRegDmaSourceHigh, 0x80);
    send_command(kAccessVramWrite, 0x0000, true);
    VexaVdpWrite(kDataPort, 0);
}

// The parses run at frame start, and on the first sprite pass of a drawn line after a VRAM write (a
// full parse) or a write of the sprite register (a refresh). Lines 20 and 100 then show which tops and
// names the cache holds: A's sprite at 100, B's at 20 and N's at 20, each a tile of its own colour.
TEST_P(Sprites, ParsesFollowWritesMovesAndLines) {
    const struct {
        const char* name;
        int start;  // the register at frame start
        void (*events)();
        const char* line_20;
        const char* line_100;
    } cases[] = {
        {"write far, a line, move", kTableB / 0x200, [] { write_far(), line(42), point_at(kTableA); },
         "11111111........", "................"},
        {"fill far, a line, move", kTableB / 0x200, [] { fill_far(), line(42), point_at(kTableA); },
         "11111111........", "................"},
        {"write far, a line without sprites, move", kTableB / 0x200,
         [] { write_far(), line(60), point_at(kTableA); }, "11111111........", "................"},
        {"write far, move", kTableB / 0x200, [] { write_far(), point_at(kTableA); }, "................",
         "11111111........"},
        {"move, write far", kTableB / 0x200, [] { point_at(kTableA), write_far(); }, "................",
         "11111111........"},
        {"write in the table", kTableB / 0x200,
         [] {
             line(10), set_sprites({{8, 100, 2}}, kTableB);
         },
         "................", "........22222222"},
        {"write in the other table, a line, move", kTableB / 0x200,
         [] {
             set_sprites({{0, 100, 4}}, kTableA), line(42), point_at(kTableA);
         },
         "44444444........", "................"},
        {"move, a line, write far", kTableB / 0x200, [] { point_at(kTableA), line(42), write_far(); },
         "................", "11111111........"},
        {"move, a line, move back", kTableB / 0x200, [] { point_at(kTableA), line(42), point_at(kTableB); },
         "........22222222", "................"},
        {"move, write far, a line, move back", kTableB / 0x200,
         [] { point_at(kTableA), write_far(), line(42), point_at(kTableB); }, "................",
         "........22222222"},
        {"write far, a line, narrow screen", kOddA, [] { write_far(), line(42), narrow_screen(); },
         "................", "11111111........"},
        {"narrow screen, write far", kOddA, [] { narrow_screen(), write_far(); }, "33333333........",
         "................"},
        {"narrow screen, a line, same register", kOddA,
         [] { narrow_screen(), line(42), set_register(kRegSprites, kOddA); }, "................",
         "33333333........"},
        {"write far with the display off, move", kTableB / 0x200,
         [] { show(false), write_far(), line(42), show(true), point_at(kTableA); }, "................",
         "11111111........"},
        {"write far on a skipped line, move", kTableB / 0x200,
         [] {
             VexaLineHook = [](int, void*) { return 1; };
             line(41);
             VexaLineHook = [](int, void*) { return 0; };
             write_far(), line(42), point_at(kTableA);
         },
         "................", "11111111........"},
        {"write far, frame start, move", kTableB / 0x200,
         [] { write_far(), LineFrameBegin(), point_at(kTableA); }, "11111111........", "................"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_register(kRegMode4, kMode4Wide);
        show(true);
        set_sprites({{0, 100, 1}}, kTableA);
        set_sprites({{8, 20, 2}}, kTableB);
        set_sprites({{0, 20, 3}}, kTableN);
        set_register(kRegSprites, c.start);
        LineFrameBegin();
        c.events();
        EXPECT_EQ(draw_line(20).across(0, 0, 16), c.line_20);
        EXPECT_EQ(draw_line(100).across(0, 0, 16), c.line_100);
    }
}

// Double-resolution interlace reads the table on every line, whatever was written or moved, for as
// long as the frame that began with it; the next frame parses the table afresh.
TEST_P(Sprites, InterlacedFrameReadsTheTableAsItStands) {
    // Line 16 when interlaced, and 160 when not. Tiles are twice as tall, so tile 1 shows tile 2 on top.
    constexpr int kTop = 128 + 32;
    set_sprites({{0, kTop, 1}}, kTableA);
    set_sprites({{8, kTop, 2}}, kTableB);
    point_at(kTableB);
    set_register(kRegMode4, kMode4Wide | kMode4DoubleInterlace);
    LineFrameBegin();
    write_far(), line(10), point_at(kTableA);
    EXPECT_EQ(draw_line(16).across(0, 0, 16), "22222222........");

    set_register(kRegMode4, kMode4Wide);
    EXPECT_EQ(draw_line(16).across(0, 0, 16), "22222222........");
    LineFrameBegin();
    EXPECT_EQ(draw_line(160).across(0, 0, 16), "11111111........");
    point_at(kTableB);
    EXPECT_EQ(draw_line(160).across(0, 0, 16), "........22222222");
}

TEST_P(Sprites, InterlacedOnesAreTallAndIgnoreMasks) {
    set_register(kRegMode4, kMode4Wide | kMode4DoubleInterlace);
    constexpr int kTop = 128;  // the origin is twice as far up
    std::vector<TestSprite> sprites{{kMaskX, kTop, 0}, {0, kTop, kRamp / 2 | kFlipV}, {8, kTop + 2, 1, 1, 2}};
    for (int i = 2; i < 22; ++i) sprites.push_back({8 * i, kTop, 3});
    set_sprites(sprites);

    const Picture picture = draw();
    EXPECT_EQ(picture.down(2, 0, 9), "86423333.");
    EXPECT_EQ(picture.down(8, 0, 18), ".2222333344445555.");
    EXPECT_EQ(picture.across(21 * 8 - 1, 1, 2), "6.");
}

}  // namespace
