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
