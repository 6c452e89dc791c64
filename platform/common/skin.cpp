/*
 * Builds the look of the menus in layers: built-in values are stored first, then the skin's files
 * overwrite what they can. menu_setup_skin fills the shared font and colours, and
 * menu_draw_skin_background paints the shared screen buffer. A file that cannot be used needs no
 * handling here, since the layer below is already in place.
 */
#include "platform/common/skin.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/log.h"
#include "core/owners.h"
#include "platform/common/font.h"
#include "platform/common/menu_text.h"
#include "platform/common/readpng.h"
#include "platform/common/screen.h"

namespace {

void expand_font(const Font& font, MenuGlyph* glyphs) {
    for (int code = 0; code < kFontGlyphs; ++code) {
        // Clearing first leaves menu rows beyond the font's own height transparent.
        glyphs[code] = {};
        for (int y = 0; y < kGlyphHeight; ++y) {
            const int bits = font.glyphs[code][y];
            const auto weight = [bits](int x) { return bits & (0x80 >> x) ? kMenuGlyphOpaque : 0; };
            for (int x = 0; x < kMenuGlyphWidth; x += 2)
                glyphs[code].set_pair(x, y, weight(x), weight(x + 1));
        }
    }
}

// For a line "<name>=RRGGBB". False when the line is about something else.
template <typename Colour>
bool read_colour(const char* line, const char* name, Colour& colour) {
    const size_t length = std::strlen(name);
    if (std::strncmp(line, name, length) != 0 || line[length] != '=') return false;
    const char* digits = line + length + 1;
    char* end = nullptr;
    const auto rgb = static_cast<uint32_t>(std::strtoull(digits, &end, 16));
    // No hex digit was found. The line still counts as handled, so read_colours does not log it a
    // second time.
    if (end == digits) {
        gp2x_log("skin.txt: parse error for %s\n", name);
    } else {
        // FF8000 becomes 0xfc00.
        colour = rgb565(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff);
    }
    return true;
}

void read_colours() {
    constexpr std::string_view kSkippedLineStarts = "#/\r\n";
    const File file = open_file("skin/skin.txt", "r");
    if (!file) return;
    gp2x_log("found skin.txt\n");
    char line[256];
    while (std::fgets(line, sizeof(line), file.get())) {
        if (kSkippedLineStarts.find(line[0]) != std::string_view::npos) continue;
        if (read_colour(line, "text_color", menuTextColor)) continue;
        if (read_colour(line, "selection_color", menuSelectionColor)) continue;
        gp2x_log("skin.txt: parse error: %s\n", line);
    }
}

}  // namespace

void menu_setup_skin() {
    expand_font(kFont8x8, menu_font);
    expand_font(kFont6x8, menu_font + kFontGlyphs);
    readpng(menu_font, "skin/font.png", PngKind::kFont);
    // Copied after the font sheet is loaded, so the default selector is the skin's own '>' when it
    // has a font.
    menu_font[kSelectorGlyph] = menu_font[uint8_t{'>'}];
    readpng(&menu_font[kSelectorGlyph], "skin/selector.png", PngKind::kSelector);

    menuTextColor = kWhite;
    menuSelectionColor = kNoSelectionColor;
    read_colours();
}

void menu_draw_skin_background() {
    // Cleared first because a small picture covers only part of the screen.
    gp2x_screen_clear();
    readpng(gp2x_screenbuf, "skin/background.png", PngKind::kBackground);
}
