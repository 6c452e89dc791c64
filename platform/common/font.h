// The two built-in bitmap fonts, and plain text drawn with them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

constexpr int kGlyphHeight = 8;
constexpr int kFontGlyphs = 128;

// One byte a row, from the top. The leftmost pixel is bit `Font::width` - 1.
using Glyph = std::array<uint8_t, kGlyphHeight>;

struct Font {
    int width;
    std::array<Glyph, kFontGlyphs> glyphs;

    // Bytes beyond ASCII show the last glyph, an empty box.
    const Glyph& glyph(char character) const {
        const auto code = static_cast<uint8_t>(character);
        return code < kFontGlyphs ? glyphs[code] : glyphs.back();
    }
};

extern const Font kFont8x8;
extern const Font kFont6x8;

// Write the glyphs' set pixels into the screen buffer, as RGB565 or as a palette index. Whatever falls
// outside the screen is dropped.
void draw_text16(const Font& font, int x, int y, std::string_view text, uint16_t colour);
void draw_text8(const Font& font, int x, int y, std::string_view text, uint8_t index);
