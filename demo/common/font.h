#pragma once

#include <stdint.h>

enum { kGlyphWidth = 7, kGlyphHeight = 7 };

// The pixels of one row, '#' where set. Glyph 0 is the space.
const char* glyph_row(uint16_t glyph, uint16_t y);
