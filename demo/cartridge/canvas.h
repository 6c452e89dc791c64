// A picture in work RAM, on which the art is painted piece by piece before it becomes tiles.
#pragma once

#include <stdint.h>

// Starts a transparent picture of at most 320 tiles. Nothing is clipped to it.
void canvas_begin(uint16_t columns, uint16_t rows);

// `right` and `bottom` lie just outside.
void canvas_span(int16_t left, int16_t right, int16_t y, uint16_t colour);
void canvas_column(int16_t x, int16_t top, int16_t bottom, uint16_t colour);
static inline void canvas_pixel(int16_t x, int16_t y, uint16_t colour) { canvas_column(x, y, y + 1, colour); }

// The character that stands for each colour in a piece of art.
typedef char Legend[16];

// Art is lines of text that end with a null one. A '.' leaves the pixel as it is.
void canvas_art(int16_t left, int16_t top, const char* const* art, const Legend legend);

// Gives what is painted a side, three pixels deep below it, with a line along its foot.
void canvas_extrude(uint16_t side, uint16_t foot);

typedef struct {
    uint16_t cell;  // of the top left tile; the others follow down each column
    uint16_t columns, rows;
} Block;

// Both move the picture into unused tiles, while the display is off. `looks` is a palette and a priority.
Block canvas_to_block(uint16_t looks);
// In bands of four rows, the most that a sprite can have. Returns the first cell.
uint16_t canvas_to_sprites(uint16_t looks);

uint16_t reserve_tiles(uint16_t count);

// Wraps around the plane's right edge.
void place_block(Block block, uint16_t plane, uint16_t column, uint16_t row);
// Repeats the block over the plane's whole width.
void place_band(Block block, uint16_t plane, uint16_t row);
