/*
 * Draws text glyph by glyph into the screen buffer, with one template for 16-bit colours and
 * palette indexes. Clear pixels leave the background as it is.
 */
#include "platform/common/font.h"

#include "platform/common/screen.h"

namespace {

template <typename Pixel>
void draw_glyph(Pixel* screen, const Glyph& glyph, int width, int x, int y, Pixel ink) {
    const ScreenArea area = clip_to_screen(x, y, width, kGlyphHeight);
    const int last_column = x + width - 1;
    for (int line = area.top; line < area.bottom; ++line) {
        const int bits = glyph[line - y];
        for (int column = area.left; column < area.right; ++column) {
            // The leftmost pixel is the highest bit: for a glyph 6 wide at x = 10, column 10 tests
            // bit 5 and column 15 tests bit 0.
            if (bits >> (last_column - column) & 1) screen[line * kScreenWidth + column] = ink;
        }
    }
}

template <typename Pixel>
void draw_text(Pixel* screen, const Font& font, int x, int y, std::string_view text, Pixel ink) {
    for (const char character : text) {
        draw_glyph(screen, font.glyph(character), font.width, x, y, ink);
        x += font.width;
    }
}

}  // namespace

void draw_text16(const Font& font, int x, int y, std::string_view text, uint16_t colour) {
    draw_text(screen_line16(0), font, x, y, text, colour);
}

void draw_text8(const Font& font, int x, int y, std::string_view text, uint8_t index) {
    draw_text(screen_line8(0), font, x, y, text, index);
}
