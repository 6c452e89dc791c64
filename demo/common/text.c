/*
 * Paints a font into tiles in three colours, and writes strings and numbers as cells that point to
 * those tiles. Each routine sends an address command and then streams to the data port, which
 * steps on by itself, so nothing else may move that address in between. The font has to be loaded
 * at the tile that the writers are given.
 */
#include "demo/common/text.h"

#include "demo/common/arithmetic.h"
#include "demo/common/font.h"
#include "demo/common/vdp.h"

// A row of a tile has four bits for each pixel; those of the glyph's pixels are all set.
static uint32_t row_mask(const char* pixels) {
    uint32_t mask = 0;
    for (uint16_t x = 0; x < kGlyphWidth; ++x) mask = mask << 4 | (pixels[x] == '#' ? 0xf : 0);
    return mask << 4 * (8 - kGlyphWidth);
}

// Colour 3 grows to 0x33, 0x3333 and 0x33333333; one above 15 would spill into its neighbours.
static uint32_t row_of(uint32_t colour) {
    colour |= colour << 4;
    colour |= colour << 8;
    return colour | colour << 16;
}

void text_load_font(uint16_t first_tile, uint8_t ink, uint8_t shadow, uint8_t paper) {
    const uint32_t inked = row_of(ink), shaded = row_of(shadow), blank = row_of(paper);
    VDP_COMMAND = to_tile(first_tile);
    for (uint16_t glyph = 0; glyph < kFontTiles; ++glyph) {
        uint32_t above = 0;
        for (uint16_t y = 0; y < 8; ++y) {
            const uint32_t lit = y < kGlyphHeight ? row_mask(glyph_row(glyph, y)) : 0;
            // The shadow is the row above moved one pixel right, less the glyph itself; row 7
            // holds nothing else.
            const uint32_t dark = above >> 4 & ~lit;
            VDP_DATA_LONG = (inked & lit) | (shaded & dark) | (blank & ~(lit | dark));
            above = lit;
        }
    }
}

void text_write(uint16_t plane, uint16_t column, uint16_t row, uint16_t font, const char* text) {
    VDP_COMMAND = to_cell(plane, column, row);
    for (; *text; ++text) {
        const char capital = *text >= 'a' ? *text - 'a' + 'A' : *text;
        VDP_DATA = font + capital - ' ';
    }
}

void text_write_number(uint16_t plane, uint16_t column, uint16_t row, uint16_t font, uint16_t number,
                       uint16_t digits) {
    while (digits--) {
        const Division tens = divide(number, 10);
        // Digits come out from right to left, against the port's step, so each needs its own
        // command: 47 in three digits writes 7, 4, 0.
        VDP_COMMAND = to_cell(plane, column + digits, row);
        VDP_DATA = font + '0' - ' ' + tens.remainder;
        number = tens.quotient;
    }
}
