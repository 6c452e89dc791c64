/*
 * Draws menu text in two fonts: a wide one whose glyphs carry a weight for each pixel and are
 * blended with the background, and the plain 6x8 one. Lines go out in the wide font when they fit
 * and in the narrow one otherwise. Only the narrow path turns UTF-8 into ASCII; the wide one takes
 * each byte as a glyph number.
 */
#include "platform/common/menu_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/common/font.h"
#include "platform/common/screen.h"

MenuGlyph menu_font[kMenuGlyphs];
uint16_t menuTextColor = kWhite;
// An int, so that a negative value can mean no bar while every 16-bit colour stays usable.
int menuSelectionColor = kNoSelectionColor;

namespace {

constexpr int kBarIndent = 14;
constexpr int kBarHeight = 11;

// UTF-8 writes U+00C0 to U+00FF as this byte and a continuation byte.
constexpr uint8_t kLatinLead = 0xc3;
constexpr std::string_view kLatinLetters = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
static_assert(kLatinLetters.size() == 64);

bool is_ascii(uint8_t byte) { return byte < 0x80; }
bool is_continuation(uint8_t byte) { return (byte & 0xc0) == 0x80; }

// These leave each channel in the upper bits of a byte, so full red is 0xf8 and full green 0xfc.
int red_of(uint16_t colour) { return (colour & 0xf800) >> 8; }
int green_of(uint16_t colour) { return (colour & 0x07e0) >> 3; }
int blue_of(uint16_t colour) { return (colour & 0x001f) << 3; }

uint16_t blend(uint16_t ink, uint16_t paper, int weight) {
    const auto mix = [weight](int over, int under) {
        return over * weight / kMenuGlyphOpaque + under * (kMenuGlyphOpaque - weight) / kMenuGlyphOpaque;
    };
    return rgb565(mix(red_of(ink), red_of(paper)), mix(green_of(ink), green_of(paper)),
                  mix(blue_of(ink), blue_of(paper)));
}

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
const MenuGlyph& glyph_of(char character) { return menu_font[static_cast<uint8_t>(character)]; }

void blend_glyph(const MenuGlyph& glyph, int x, int y, uint16_t colour) {
    const ScreenArea area = clip_to_screen(x, y, kMenuGlyphWidth, kMenuGlyphHeight);
    for (int line = area.top; line < area.bottom; ++line) {
        uint16_t* pixels = screen_line16(line);
        for (int column = area.left; column < area.right; ++column) {
            const int weight = glyph.weight(column - x, line - y);
            if (weight != 0) pixels[column] = blend(colour, pixels[column], weight);
        }
    }
}

// Searches from the right for the first column with any ink; a blank glyph, such as a space may
// be, gives 0.
int inked_width(const MenuGlyph& glyph) {
    for (int width = kMenuGlyphWidth; width > 0; --width) {
        for (int y = 0; y < kMenuGlyphHeight; ++y) {
            if (glyph.weight(width - 1, y) != 0) return width;
        }
    }
    return 0;
}

// Without the gap after the last character: some lines reach the very edge of the screen.
int inked_width(std::string_view text) {
    if (text.empty()) return 0;
    return static_cast<int>(text.size() - 1) * kMenuGlyphWidth + inked_width(glyph_of(text.back()));
}

}  // namespace

std::string to_ascii(std::string_view text) {
    std::string plain;
    uint8_t previous = 0;
    for (const uint8_t byte : text) {
        if (is_ascii(byte)) {
            plain += static_cast<char>(byte);
        } else if (!is_continuation(byte) || is_ascii(previous)) {
            plain += '?';
        } else if (previous == kLatinLead) {
            // Replaces the '?' that the lead byte left. For U+00E9, bytes c3 a9, 0xa9 % 64 is 41,
            // which picks 'e'.
            plain.back() = kLatinLetters[byte % kLatinLetters.size()];
        }
        previous = byte;
    }
    return plain;
}

void text6x8_out(int x, int y, std::string_view text, uint16_t colour) {
    draw_text16(kFont6x8, x, y, to_ascii(text), colour);
}

void text6x8_out_cut(int x, int y, std::string_view text, uint16_t colour, int length) {
    // Cuts after the conversion, so the length counts characters shown and not UTF-8 bytes.
    draw_text16(kFont6x8, x, y, to_ascii(text).substr(0, std::clamp(length, 0, kNarrowColumns)), colour);
}

void menu_text_out(int x, int y, std::string_view text, uint16_t colour) {
    for (const char character : text) {
        blend_glyph(glyph_of(character), x, y, colour);
        x += kMenuGlyphWidth;
    }
}

// The limit is a screen column, not a width. The narrow text is not measured again and may still
// pass it.
void menu_text_fit(int x, int y, std::string_view text, int limit) {
    if (x + inked_width(text) <= limit) {
        menu_text_out(x, y, text, menuTextColor);
    } else {
        text6x8_out(x, y, text, menuTextColor);
    }
}

void menu_printf(int x, int y, const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    // Cuts the line at 511 characters.
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    menu_text_fit(x, y, line, kScreenWidth);
}

void menu_fill(int x, int y, int width, int height, uint16_t colour) {
    const ScreenArea area = clip_to_screen(x, y, width, height);
    for (int line = area.top; line < area.bottom; ++line) {
        for (int column = area.left; column < area.right; ++column) screen_line16(line)[column] = colour;
    }
}

// Call this before drawing the line's text, because the bar overwrites what is beneath it. At y =
// 40 it covers rows 39 to 49; at y = 0 it starts on row 0.
void menu_selection_bar(int x, int y, int width) {
    if (menuSelectionColor < 0) {
        blend_glyph(menu_font[kSelectorGlyph], x, y, menuTextColor);
        return;
    }
    blend_glyph(menu_font[kSelectorGlyph], x, y, menuSelectionColor);
    menu_fill(x + kBarIndent, y == 0 ? 0 : y - 1, width, kBarHeight, menuSelectionColor);
}
