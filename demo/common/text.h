// Text on a plane or the window. The font has the characters from ' ' to '_'; small letters come out as
// capitals.
#pragma once

#include <stdint.h>

enum { kFontTiles = 64 };

// Turns the font into tiles from `first_tile` on. The others are colours of a palette; 0 is transparent.
void text_load_font(uint16_t first_tile, uint8_t ink, uint8_t shadow, uint8_t paper);

// `font` is such a first tile, with the palette and priority to write in.
void text_write(uint16_t plane, uint16_t column, uint16_t row, uint16_t font, const char* text);
// In decimal, with leading zeros.
void text_write_number(uint16_t plane, uint16_t column, uint16_t row, uint16_t font, uint16_t number,
                       uint16_t digits);
