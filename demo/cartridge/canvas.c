/*
 * Paints 4-bit pixels in work RAM and turns them into tiles. canvas_begin must come first: it
 * clears the picture and sets the strip pointers and sizes that the other steps use. Either
 * canvas_to_ function then sends the picture to the next free tiles, counted by `next_tile`, and
 * place_block writes a block's cells into a plane.
 */
#include "demo/cartridge/canvas.h"

#include "demo/common/arithmetic.h"
#include "demo/common/vdp.h"

enum { kMaxTiles = 320, kSpriteRows = 4 };

// Strips eight pixels wide, each from top to bottom, which is the order of a sprite's tiles.
static uint32_t pixels[kMaxTiles * 8];
static uint16_t width_in_tiles, height_in_tiles;

// Tile 0 stays empty.
static uint16_t next_tile = 1;

// Shared with canvas_lines.S.
uint32_t* canvas_strips[kPlaneColumns];
uint16_t canvas_strip_bytes;
extern const uint32_t kEightOf[kPaletteColours];

void canvas_begin(uint16_t columns, uint16_t rows) {
    width_in_tiles = columns;
    height_in_tiles = rows;
    // The distance from a pixel row to the same row of the next strip.
    canvas_strip_bytes = rows * kTileBytes;
    uint32_t* next = pixels;
    for (uint16_t column = 0; column < columns; ++column) {
        canvas_strips[column] = next;
        for (uint16_t left = rows; left; --left) {
#pragma GCC unroll 8
            for (uint16_t y = 0; y < 8; ++y) *next++ = 0;
        }
    }
}

void canvas_art(int16_t left, int16_t top, const char* const* art, const Legend legend) {
    for (; *art; ++art, ++top) {
        int16_t x = left;
        for (const char* pixel = *art; *pixel; ++pixel, ++x) {
            if (*pixel == '.') continue;
            // Every character except '.' must be in the legend, because only a match ends this
            // search.
            const char* colour = legend;
            while (*colour != *pixel) ++colour;
            canvas_pixel(x, top, colour - legend);
        }
    }
}

// All four bits of each pixel that is not transparent.
static inline uint32_t painted(uint32_t row) {
    // Folds each pixel's four bits into its lowest; what spills into a neighbour is masked off.
    // Then 16 times less once makes each 1 an f: 0x00300500 becomes 0x00100100, then 0x00f00f00.
    row |= row >> 2;
    row = (row | row >> 1) & 0x11111111;
    return (row << 4) - row;
}

void canvas_extrude(uint16_t side, uint16_t foot) {
    const uint32_t side_paint = kEightOf[side], foot_paint = kEightOf[foot];
    for (uint16_t column = 0; column < width_in_tiles; ++column) {
        // Cleared for each strip, so that the foot of one does not cast a side onto the top of the
        // next.
        uint32_t above[4] = {0};
        uint32_t* row = canvas_strips[column];
        for (uint16_t left = height_in_tiles * 8; left; --left, ++row) {
            // `face` is taken before the row is changed, so the added side does not grow a side of
            // its own. A lone painted row 10 gets its side in rows 11 to 13 and the foot line in
            // row 14.
            const uint32_t face = painted(*row), near = above[0] | above[1] | above[2];
            *row |= ((side_paint & near) | (foot_paint & above[3] & ~near)) & ~face;
            above[3] = above[2];
            above[2] = above[1];
            above[1] = above[0];
            above[0] = face;
        }
    }
}

uint16_t reserve_tiles(uint16_t count) {
    next_tile += count;
    return next_tile - count;
}

static void upload(const uint32_t* from, uint16_t tiles) {
    vdp_dma(to_tile(reserve_tiles(tiles)), from, tiles * kTileBytes);
}

Block canvas_to_block(uint16_t looks) {
    // Made before the upload, which moves `next_tile` on.
    const Block block = {next_tile | looks, width_in_tiles, height_in_tiles};
    upload(pixels, multiply(width_in_tiles, height_in_tiles));
    return block;
}

uint16_t canvas_to_sprites(uint16_t looks) {
    const uint16_t cell = next_tile | looks;
    // Each upload takes four whole tiles of a strip, so the picture's height must be a multiple of
    // four.
    for (uint16_t row = 0; row < height_in_tiles; row += kSpriteRows) {
        for (uint16_t column = 0; column < width_in_tiles; ++column)
            upload(canvas_strips[column] + row * 8, kSpriteRows);
    }
    return cell;
}

void place_block(Block block, uint16_t plane, uint16_t column, uint16_t row) {
    // Each write now steps down one row instead of one cell to the right. The step of 2 must be
    // restored afterwards for code that writes along a row.
    vdp_set(kRegIncrement, kPlaneColumns * 2);
    for (uint16_t x = 0; x < block.columns; ++x) {
        VDP_COMMAND = to_cell(plane, (column + x) % kPlaneColumns, row);
        // `block` is a copy, so place_band can pass the same one again.
        for (uint16_t left = block.rows; left; --left) VDP_DATA = block.cell++;
    }
    vdp_set(kRegIncrement, 2);
}

void place_band(Block block, uint16_t plane, uint16_t row) {
    // The block must have at least one column, or this never ends.
    for (uint16_t column = 0; column < kPlaneColumns; column += block.columns) {
        place_block(block, plane, column, row);
    }
}
