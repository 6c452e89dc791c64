// Turns a font drawn as text into its bitmaps, at compile time.
#pragma once

#include <span>
#include <string_view>

#include "platform/common/font.h"

// A sheet is bands of eight lines. A band holds glyphs side by side with one blank between them, '#' for a
// set pixel. The first glyph is the space; control characters stay empty.
constexpr Font font_from_sheet(int width, std::span<const std::string_view> sheet) {
    Font font{width, {}};
    const int pitch = width + 1;
    const int glyphs_per_band = (static_cast<int>(sheet.front().size()) + 1) / pitch;
    for (int code = ' '; code < kFontGlyphs; ++code) {
        const int band = (code - ' ') / glyphs_per_band;
        const int left = (code - ' ') % glyphs_per_band * pitch;
        for (int row = 0; row < kGlyphHeight; ++row) {
            uint8_t& bits = font.glyphs[code][row];
            for (const char pixel : sheet[band * kGlyphHeight + row].substr(left, width)) {
                bits = bits << 1 | (pixel == '#');
            }
        }
    }
    return font;
}
