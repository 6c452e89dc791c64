// Text for the menus, drawn into the 16-bit screen buffer and clipped to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr uint16_t kWhite = 0xffff;
constexpr int kMenuLineHeight = 10;
constexpr int kNarrowColumns = 53;  // a line of the screen in the 6x8 font

// The menu font has 16 levels of coverage: two pixels a byte, the left one in the high nibble.
constexpr int kMenuGlyphWidth = 8;
constexpr int kMenuGlyphHeight = 10;
constexpr int kMenuGlyphs = 256;
constexpr int kMenuGlyphOpaque = 15;
constexpr int kSelectorGlyph = 0;

struct MenuGlyph {
    uint8_t rows[kMenuGlyphHeight][kMenuGlyphWidth / 2];

    int weight(int x, int y) const { return x % 2 ? rows[y][x / 2] & 0xf : rows[y][x / 2] >> 4; }
    void set_pair(int x, int y, int left, int right) { rows[y][x / 2] = left << 4 | right; }
};
static_assert(sizeof(MenuGlyph) == 40);

extern MenuGlyph menu_font[kMenuGlyphs];

constexpr int kNoSelectionColor = -1;
extern uint16_t menuTextColor;
extern int menuSelectionColor;  // RGB565, or kNoSelectionColor for a selector without a bar

// The fonts hold ASCII only. Accented Latin letters in UTF-8 lose their accents, other characters become '?'.
std::string to_ascii(std::string_view text);

void text6x8_out(int x, int y, std::string_view text, uint16_t colour);
// Draws at most `length` characters, and never more than a line of the screen holds.
void text6x8_out_cut(int x, int y, std::string_view text, uint16_t colour, int length = kNarrowColumns);

// In the menu font, blended over what the screen holds.
void menu_text_out(int x, int y, std::string_view text, uint16_t colour);

// In the menu font when that ends left of the column `limit`, else in the 6x8 font.
void menu_text_fit(int x, int y, std::string_view text, int limit);
// As menu_text_fit, up to the edge of the screen.
[[gnu::format(printf, 3, 4)]] void menu_printf(int x, int y, const char* format, ...);

void menu_fill(int x, int y, int width, int height, uint16_t colour);
// Goes under the text of the line at y, so it is drawn first.
void menu_selection_bar(int x, int y, int width);
