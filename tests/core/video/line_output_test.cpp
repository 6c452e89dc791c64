/*
 * Checks what leaves the line renderer: which lines a hook lets through, how colours become 16-bit
 * pixels, and which banks and margins an 8-bit line gets. A test sets registers, cells and colours
 * through the rig, selects an output form, draws, and compares pixels with literal values. Skipped
 * lines and palette copies carry over from line to line, so LineFrameBegin has to come wherever a
 * new frame is meant.
 */
#include <array>

#include "tests/core/video/video_rig.h"

namespace {

using LineOutput = VideoRig;

constexpr uint16_t kUntouched = 0xdead;

// A 16-bit form must be selected first. Pixels that the draw leaves alone still hold kUntouched on
// return.
std::vector<uint16_t> draw_16_bit_line() {
    std::vector<uint16_t> line(320, kUntouched);
    VexaLineOutPtr = line.data();
    VexaLineDraw(0);
    return line;
}

TEST_F(LineOutput, HookSkipsLinesUntilTheNextFrame) {
    static std::vector<int> lines;
    lines.clear();
    VexaLineOutputSelect(-1);
    VexaLineHook = [](int line, void*) {
        lines.push_back(line);
        return 2;
    };
    set_register(kRegBackground, 1);
    for (int line = 0; line < 5; ++line) EXPECT_EQ(draw_line(line).at(0, 0), 0);
    LineFrameBegin();
    draw_line(0);
    EXPECT_EQ(lines, (std::vector{0, 3, 0}));
}

TEST_F(LineOutput, ConvertsColoursWithTheirShadowsAndHighlights) {
    // Shadow halves a colour; highlight adds a fixed step and stops at the brightest. In 0x0a0c
    // the parts a, 0 and c become 5, 0 and 6, or e, 4 and e.
    const struct {
        int form;
        uint16_t colour, plain, shadow, highlight;
    } cases[] = {
        {kLineOutRgb565, 0x0666, 0x630c, 0x3186, 0xa514},
        {kLineOutRgb565, 0x0eee, 0xe71c, 0x738e, 0xe71c},
        {kLineOutRgb565, 0x0c02, 0x2018, 0x100c, 0x621c},
        {kLineOutNative16, 0x0a0c, 0x0a0c, 0x0506, 0x0e4e},
        {kLineOutNative16, 0x0666, 0x0666, 0x0333, 0x0aaa},
    };
    set_register(kRegBackground, 0x21);
    set_cells(kPlaneATable, 1, 0, {kHigh});
    set_sprites({{16, 0, 14 | palette(3)}, {24, 0, 15 | palette(3)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        VexaLineOutputSelect(c.form);
        set_register(kRegMode4, kMode4Wide);
        write_words(kAccessCramWrite, 2 * 0x21, {c.colour});
        EXPECT_EQ(draw_16_bit_line()[319], c.plain);

        set_register(kRegMode4, kMode4Wide | kMode4ShadowHighlight);
        const auto line = draw_16_bit_line();
        EXPECT_EQ((std::array{line[0], line[8], line[16], line[24]}),
                  (std::array{c.shadow, c.plain, c.highlight, c.shadow}));
        EXPECT_EQ(Vexa.m.paletteDirty, kPaletteClean);
    }
}

// The 8-bit screen shows its texts in the first colour of each palette of the top bank.
TEST_F(LineOutput, EightBitShadowStaysOffTheTextColours) {
    set_register(kRegMode4, kMode4Wide | kMode4ShadowHighlight);
    set_sprites({{0, 0, 15 | palette(3)}, {8, 0, 14 | palette(3)}});
    for (const int background : {0x00, 0x10, 0x20, 0x30}) {
        SCOPED_TRACE(background);
        set_register(kRegBackground, background);
        const Picture line = draw_line(0);
        // Shadow is 0x40 and highlight 0x80. Both marks on background 0x10 would give 0xd0, a text
        // colour, so the shadow operator on a shaded pixel must leave 0x50.
        EXPECT_EQ(line.at(0, 0), kPixelShadow | background);
        EXPECT_EQ(line.at(8, 0), kPixelHighlight | background);
        EXPECT_EQ(line.at(16, 0), kPixelShadow | background);
    }
}

TEST_F(LineOutput, NarrowLinesAreCentredUnlessAskedNotToBe) {
    set_register(kRegMode4, 0);
    set_register(kRegBackground, 1);
    for (const int indent : {0, 32}) {
        VexaOptions = indent ? 0 : kOptionUncentredH32;
        VexaLineOutputSelect(kLineOut8);
        EXPECT_EQ(draw_line(0).across(0, 0, 320),
                  std::string(indent, '.') + std::string(256, '1') + std::string(64 - indent, '.'));

        VexaLineOutputSelect(kLineOutNative16);
        std::vector<uint16_t> expected(320, kUntouched);
        std::fill_n(&expected[indent], 256, 0);
        EXPECT_EQ(draw_16_bit_line(), expected);
    }
}

TEST_F(LineOutput, EightBitLinesAfterAColourChangeUseCopiesOfThePalette) {
    write_words(kAccessCramWrite, 0, {0});  // between frames, which does not count
    LineFrameBegin();
    EXPECT_EQ(draw_line(100).at(0, 0), 0);

    for (uint16_t line = 101; line < 115; ++line) {
        write_words(kAccessCramWrite, 2 * 63, {line});
        EXPECT_EQ(draw_line(line).at(319, 0), line <= 110 ? 0x40 : 0x80) << line;
    }
    EXPECT_TRUE(VexaRenderFlags & kRenderPaletteTracked);
    EXPECT_EQ(VexaLinePalette[63], 103);
    EXPECT_EQ(VexaLinePalette[127], 111);

    LineFrameBegin();
    write_words(kAccessCramWrite, 0, {0});
    EXPECT_EQ(draw_line(222).at(0, 0), 0);
    EXPECT_FALSE(VexaRenderFlags & kRenderPaletteTracked);
}

}  // namespace
