/*
 * Writes pictures and a text file into the skin folder, loads them and checks the font, the
 * colours and the screen. Grey font and selector pictures turn into inverted weights of four bits,
 * backgrounds into 16 bit pixels. A picture that does not suit leaves the built-in look and a
 * message in the log. The fixture loads the skin before a test has written its files, so the tests
 * have to call the loading functions again.
 */
#include "platform/common/skin.h"

#include <cstring>

#include "platform/common/menu_text.h"
#include "tests/platform/common/menu_screen.h"
#include "tests/platform/common/png_file.h"
#include "tests/support/captured_log.h"

namespace {

using Skin = MenuScreenTest;

// Copies the raw storage of the whole font, so that one comparison also finds a change in a glyph
// that should have stayed the same.
Bytes font_bytes() {
    const auto* first = reinterpret_cast<const uint8_t*>(menu_font);
    return {first, first + sizeof(menu_font)};
}

// The product soon exceeds a byte, and png_file keeps the low one: at (3, 5) channel 1 gets 466 &
// 0xff = 0xd2.
Bytes noisy_png(int width, int height, int channels) {
    return png_file(width, height, channels, [](int x, int y, int channel) { return x * y * 31 + channel; });
}

TEST_F(Skin, TheFontSheetIsCutIntoGlyphsAndItsArrowBecomesTheSelector) {
    // In each cell one pixel is black and its right neighbour grey, on a row that depends on the code.
    write_file("skin/font.png", png_file(128, 160, 1, [](int x, int y, int) {
                   // The sheet has 16 cells across and 16 down, each 8 by 10 pixels. The '>' has
                   // code 62, so it sits in cell row 3 and column 14 and has its dots in pixel row
                   // 62 % 10 = 2.
                   const int code = y / 10 * 16 + x / 8;
                   if (y % 10 != code % 10) return 0xff;
                   return x % 8 == 2 ? 0x00 : x % 8 == 3 ? 0x9f : 0xff;
               }));
    menu_setup_skin();
    for (int glyph = 0; glyph < kMenuGlyphs; ++glyph) {
        MenuGlyph expected = {};
        // Byte 1 holds pixels 2 and 3. Black gives 15 and the grey gives (0xff - 0x9f) >> 4 = 6.
        // The selector does not keep the shape from its own cell but takes that of the '>'.
        expected.rows[(glyph == kSelectorGlyph ? '>' : glyph) % 10][1] = 0xf6;
        EXPECT_EQ(std::memcmp(&menu_font[glyph], &expected, sizeof(expected)), 0) << glyph;
    }
}

TEST_F(Skin, ASelectorPictureChangesNothingElse) {
    Bytes expected = font_bytes();
    // The selector is the first glyph of the font. Grey 0x30 inverts to 0xcf, whose upper half 0xc
    // is the weight of both pixels in a byte.
    std::fill_n(expected.begin(), sizeof(MenuGlyph), 0xcc);
    write_file("skin/selector.png", plain_png_file(8, 10, 1, 0x30));
    menu_setup_skin();
    EXPECT_EQ(font_bytes(), expected);
}

TEST_F(Skin, TheBackgroundIsCutToTheScreenOrFillsItsCorner) {
    write_file("skin/background.png", png_file(640, 480, 4, [](int x, int y, int channel) {
                   // Alpha is 0 everywhere and the colours still have to appear, so it plays no
                   // part in the drawing.
                   return channel == 0 ? x : channel == 1 ? 0xff : channel == 2 ? y : 0;
               }));
    menu_draw_skin_background();
    EXPECT_EQ(pixel(0, 0), 0x07c0);
    // Red is 319 & 0xff = 63. Green 0xff becomes 0x07c0, not 0x07e0, because a background keeps
    // only five bits of it.
    EXPECT_EQ(pixel(319, 239), (63 >> 3) << 11 | 0x07c0 | 239 >> 3);
    EXPECT_EQ(pixel(0, 240), 0);

    write_file("skin/background.png", plain_png_file(100, 50, 3, 0xff));
    menu_draw_skin_background();
    EXPECT_EQ(pixel(99, 49), 0xffdf);
    // The first picture had left a colour here, so drawing a smaller one also blackens what it
    // does not cover.
    EXPECT_EQ(pixel(100, 49), 0);
    EXPECT_EQ(pixel(99, 50), 0);
}

TEST_F(Skin, UnsuitableOrDamagedPicturesLeaveTheBuiltInLook) {
    const auto halved = [](Bytes file) { return Bytes(file.begin(), file.begin() + file.size() / 2); };
    const auto corrupted = [](Bytes file) {
        file[file.size() / 2] ^= 0x55;
        return file;
    };
    const struct {
        const char* name;
        Bytes file;
        const char* logged;
    } cases[] = {
        {"font", noisy_png(128, 161, 1), "unexpected font image size 128x161, needed 128x160\n"},
        {"font", noisy_png(128, 160, 3), "font image uses 24bpp, needed 8bpp\n"},
        {"font", halved(noisy_png(128, 160, 1)), "png_read_png() failed\n"},
        {"selector", noisy_png(9, 10, 1), "unexpected selector image size 9x10, needed 8x10\n"},
        {"selector", {}, "png_read_png() failed\n"},
        {"background", noisy_png(32, 32, 1), "bg image uses 8bpp, needed 24bpp\n"},
        {"background", corrupted(noisy_png(64, 64, 3)), "png_read_png() failed\n"},
        {"background", noisy_png(2, 3000, 3), "png_read_png() failed\n"},
    };
    const Bytes built_in = font_bytes();
    const Pixels black = take_screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.logged);
        // With a folder for each case, the picture of the case before is out of the way.
        const ScratchFolder own_folder;
        const CapturedLog log;
        write_file(std::string("skin/") + c.name + ".png", c.file);
        menu_setup_skin();
        // Backgrounds are read only when they are drawn, so a case needs both calls to reach the
        // message of its kind of picture.
        menu_draw_skin_background();
        EXPECT_TRUE(font_bytes() == built_in);
        EXPECT_TRUE(take_screen() == black);
        EXPECT_TRUE(log.contains(std::string("../../platform/common/readpng: ") + c.logged)) << log.text;
    }
}

TEST_F(Skin, ColoursComeFromTheTextFile) {
    // The first file has both comment styles, a blank line, CR LF line ends, a space before a
    // value and no line end at the close. A value of -1 in the file is the colour 0xffff, not the
    // -1 that means no selection colour. The last line has 11 + 244 = 255 characters and must be
    // read to its end, where the 8 becomes blue 1.
    const struct {
        std::string file;
        uint16_t text;
        int selection;
        const char* logged;
    } cases[] = {
        {"# a\n// b\n\r\ntext_color=ff0000\r\nselection_color= 0x00fc08", 0xf800, 0x07e1, ""},
        {"text_color=zz\n", kWhite, -1, "skin.txt: parse error for text_color\n"},
        {"selection_color=\n", kWhite, -1, "skin.txt: parse error for selection_color\n"},
        {"selection_color=-1\n", kWhite, 0xffff, ""},
        {"text_colour=0", kWhite, -1, "skin.txt: parse error: text_colour=0\n"},
        {"text_color=" + std::string(243, '0') + "8\n", 0x0001, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CapturedLog log;
        write_text("skin/skin.txt", c.file);
        menu_setup_skin();
        EXPECT_EQ(menuTextColor, c.text);
        EXPECT_EQ(menuSelectionColor, c.selection);
        // With an empty message, nothing may follow the line that says the file was found.
        EXPECT_TRUE(log.text.ends_with(std::string("found skin.txt\n") + c.logged)) << log.text;
    }
}

}  // namespace
