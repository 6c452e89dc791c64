/*
 * Compares what the text routines leave on the screen, often by drawing the same thing in two
 * ways. take_screen copies the pixels and blackens the screen, so an expected picture has to be
 * taken before the routine under test draws. Positions and lengths lie just inside and just
 * outside the screen, where the routines have to clip, cut or change the font.
 */
#include "platform/common/menu_text.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/common/font.h"
#include "tests/platform/common/menu_screen.h"

namespace {

using MenuText = MenuScreenTest;

TEST(Fonts, EveryPrintableCharacterHasAShapeOfItsOwnAndAGapAfterIt) {
    for (const Font* font : {&kFont8x8, &kFont6x8}) {
        std::set<Glyph> shapes;
        for (char c = ' '; c <= '~'; ++c) {
            EXPECT_TRUE(shapes.insert(font->glyph(c)).second) << c;
            // Bit 0 is the cell's last column, and leaving it clear in each row keeps neighbouring
            // letters apart.
            for (const uint8_t row : font->glyph(c)) EXPECT_EQ(row & 1, 0) << c;
        }
        EXPECT_EQ(font->glyph(' '), Glyph{});
        // A code outside the font's range gets its last glyph.
        EXPECT_EQ(font->glyph('\xff'), font->glyphs.back());
    }
}

TEST_F(MenuText, BothDepthsDrawOnlyTheSetPixels) {
    // The length counts bytes: two for each pixel cover the 16 bit screen as well, where an
    // untouched pixel then reads 0x1111.
    gp2x_screen_fill(0, 0x11, 2 * kScreenPixels);
    // The space moves the L one cell on, so its stem is at 3 + 8 = 11 here and at 3 + 6 = 9 in the
    // narrow font.
    draw_text8(kFont8x8, 3, 2, " L", 0xf0);
    EXPECT_EQ(screen_line8(2)[11], 0xf0);  // the stem
    EXPECT_EQ(screen_line8(8)[17], 0xf0);  // the end of the foot
    EXPECT_EQ(screen_line8(2)[17], 0x11);
    draw_text16(kFont6x8, 3, 200, " L", 0x1234);
    EXPECT_EQ(pixel(9, 200), 0x1234);
    EXPECT_EQ(pixel(13, 206), 0x1234);
    EXPECT_EQ(pixel(13, 200), 0x1111);
}

TEST_F(MenuText, WhatLeavesTheScreenIsDropped) {
    using Draw = void (*)(int x, int y);
    const Draw routines[] = {
        [](int x, int y) { text6x8_out(x, y, "MW#", kWhite); },
        [](int x, int y) { menu_text_out(x, y, "MW#", kWhite); },
        [](int x, int y) { menu_fill(x, y, 20, 9, kWhite); },
    };
    const std::pair<int, int> places[] = {{-9, -3}, {311, 100}, {100, 236}, {-900, 900}};
    for (const Draw draw : routines) {
        draw(0, 0);
        const Pixels whole = take_screen();
        for (const auto& [left, top] : places) {
            // The size includes the spare line, so a routine that runs on below row 239 fails as
            // well.
            Pixels expected(whole.size());
            // A box of 24 by 10 holds the output of each routine, three letters of 8 pixels being
            // the widest. At (-9, -3) the part from column 9 and row 3 on remains, at (-900, 900)
            // nothing.
            for (int y = std::max(top, 0); y < std::min(top + 10, kScreenHeight); ++y) {
                for (int x = std::max(left, 0); x < std::min(left + 24, kScreenWidth); ++x) {
                    expected[y * kScreenWidth + x] = whole[(y - top) * kScreenWidth + x - left];
                }
            }
            draw(left, top);
            EXPECT_TRUE(take_screen() == expected) << left << ", " << top;
        }
    }
}

TEST_F(MenuText, CutTextKeepsToItsLengthAndToOneLine) {
    // A negative length draws nothing, and 60 is cut to the 53 characters of 6 pixels that fit
    // whole into 320.
    const std::pair<int, size_t> cases[] = {{-1, 0}, {7, 7}, {60, 53}};
    for (const auto& [length, drawn] : cases) {
        text6x8_out(0, 0, std::string(drawn, 'M'), kWhite);
        const Pixels expected = take_screen();
        text6x8_out_cut(0, 0, std::string(70, 'M'), kWhite, length);
        EXPECT_TRUE(take_screen() == expected) << length;
    }
}

TEST_F(MenuText, ALineThatWouldLeaveTheScreenChangesToTheNarrowFont) {
    const std::string text(37, 'M');  // 295 pixels
    // 25 + 295 = 320 just fits, so the wide font stays. One pixel further right it no longer does.
    menu_text_out(25, 0, text, kWhite);
    text6x8_out(26, 10, text, kWhite);
    // Character 54 starts at 318 and still shows two columns. The rest of the 2000 lie outside.
    text6x8_out(0, 20, std::string(54, 'M'), kWhite);
    const Pixels expected = take_screen();
    menu_printf(25, 0, "%s", text.c_str());
    menu_printf(26, 10, "%s", text.c_str());
    menu_printf(0, 20, "%s", std::string(2000, 'M').c_str());
    EXPECT_TRUE(take_screen() == expected);
}

TEST_F(MenuText, BlendsEachComponentByTheGlyphsWeight) {
    menu_font[uint8_t{'x'}] = {};
    // A byte holds two pixels, the left one in the high half. Weight 5 of 15 mixes in a third of
    // the text colour, and 15 replaces the background.
    menu_font[uint8_t{'x'}].rows[9][0] = 0x5f;
    menu_fill(0, 0, 8, 10, 0x041f);  // green 128, blue 248
    menu_text_out(0, 0, "x", 0xf800);
    // The mixed values are cut to 5, 6 and 5 bits: 82 >> 3 = 10, 85 >> 2 = 21 and 165 >> 3 = 20.
    EXPECT_EQ(pixel(0, 9), 10 << 11 | 21 << 5 | 20);  // 248 / 3, 128 * 2 / 3, 248 * 2 / 3
    EXPECT_EQ(pixel(1, 9), 0xf800);
    EXPECT_EQ(pixel(2, 9), 0x041f);
}

TEST_F(MenuText, TheBarAppearsOnlyWithASelectionColour) {
    menu_text_out(9, 20, ">", kWhite);
    const Pixels selector_alone = take_screen();
    menu_selection_bar(9, 20, 100);
    EXPECT_TRUE(take_screen() == selector_alone);

    menuSelectionColor = 0x001f;
    // The bar starts one line above the text and is 11 lines high. At y 0 it starts at the top
    // edge and keeps its height.
    for (const auto& [y, top] : {std::pair{20, 19}, std::pair{0, 0}}) {
        menu_text_out(9, y, ">", 0x001f);
        for (int line = top; line < top + 11; ++line) std::fill_n(screen_line16(line) + 23, 100, 0x001f);
        const Pixels expected = take_screen();
        menu_selection_bar(9, y, 100);
        EXPECT_TRUE(take_screen() == expected) << y;
    }
}

TEST(ToAscii, GivesOneCharacterForEach) {
    EXPECT_EQ(to_ascii("configuração É"), "configuracao E");
    // A character of three bytes gives one question mark, and so does a stray byte or a sequence
    // that breaks off at the end.
    EXPECT_EQ(to_ascii("a日本b"), "a??b");
    EXPECT_EQ(to_ascii("\xa7x\xc3"), "?x?");
}

}  // namespace
