/*
 * Finds text in a screenshot by comparing its pixels with what the built-in fonts would draw, so
 * tests need not know where a menu puts its lines. find_between() turns the text into one stencil
 * per font and slides both over a range of rows. find_text() gives it the whole screen, while the
 * checks for a cursor or a value look for a second text on exactly the row where the first was
 * found.
 */
#include "tests/system/screen_text.h"

#include "platform/common/font.h"

namespace {

// A text as the font draws it, without the gap after its last character.
struct Stencil {
    Stencil(const Font& font, std::string_view text)
        : glyph_width(font.width), width(static_cast<int>(text.size()) * font.width - 1) {
        // "Sair" in the 8 pixel font covers 4 * 8 - 1 = 31 columns.
        for (int x = 0; x < width; ++x) {
            const Glyph& glyph = font.glyph(text[x / font.width]);
            for (int y = 0; y < kGlyphHeight; ++y) {
                // A glyph's leftmost column is its highest bit: bit 7 in the wide font, bit 5 in
                // the narrow one.
                const bool set = glyph[y] >> (font.width - 1 - x % font.width) & 1;
                (set ? ink : paper).push_back(y * Picture::kWidth + x);
            }
        }
    }

    // The first ink pixel sets the colour that all ink must have and no paper may have. Paper
    // pixels may differ among themselves, which allows a picture behind the text. The text needs
    // at least one visible character, or there is no first ink pixel.
    bool fits(const uint16_t* corner) const {
        const uint16_t colour = corner[ink.front()];
        for (const int offset : paper) {
            if (corner[offset] == colour) return false;
        }
        for (const int offset : ink) {
            if (corner[offset] != colour) return false;
        }
        return true;
    }

    int glyph_width;
    int width;
    std::vector<int> ink;  // offsets from the top left corner
    std::vector<int> paper;
};

std::optional<SeenText> find_between(const Picture& picture, std::string_view text, int top, int bottom) {
    const Stencil stencils[] = {{kFont8x8, text}, {kFont6x8, text}};
    // Rows form the outer loop, so the topmost match wins; within a row the wide font goes first,
    // then the leftmost place.
    for (int y = top; y <= bottom; ++y) {
        for (const Stencil& stencil : stencils) {
            for (int x = 0; x + stencil.width <= Picture::kWidth; ++x) {
                const uint16_t* corner = &picture.pixels[y * Picture::kWidth + x];
                if (stencil.fits(corner))
                    return SeenText{x, y, stencil.glyph_width, corner[stencil.ink.front()]};
            }
        }
    }
    return std::nullopt;
}

testing::AssertionResult verdict(bool holds, const std::string& shot, const std::string& what) {
    return testing::AssertionResult(holds) << shot << (holds ? " shows " : " does not show ") << what;
}

testing::AssertionResult shows_beside(const std::string& shot, std::string_view text,
                                      std::string_view other) {
    const Picture picture = read_picture(shot);
    // Only the topmost place of the text counts, even if it occurs again further down.
    const std::optional<SeenText> seen = find_text(picture, text);
    return verdict(seen && find_between(picture, other, seen->y, seen->y), shot,
                   '"' + std::string(other) + "\" beside \"" + std::string(text) + '"');
}

}  // namespace

std::optional<SeenText> find_text(const Picture& picture, std::string_view text) {
    // The last row at which a whole glyph still fits on the screen.
    return find_between(picture, text, 0, Picture::kHeight - kGlyphHeight);
}

testing::AssertionResult shows(const std::string& shot, std::string_view text) {
    return verdict(find_text(read_picture(shot), text).has_value(), shot, '"' + std::string(text) + '"');
}

testing::AssertionResult cursor_is_on(const std::string& shot, std::string_view text) {
    return shows_beside(shot, text, ">");
}

testing::AssertionResult shows_value(const std::string& shot, std::string_view label,
                                     std::string_view value) {
    return shows_beside(shot, label, value);
}
