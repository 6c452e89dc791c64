// What the horizontal interrupt gives the video chip before each line: two colours and two scrolls.
#pragma once

#include <stdint.h>

// Colour 0 is the backdrop, colour 1 that of the checkers.
enum { kBackdrop = 0, kCheckers = 1 };

void raster_init(void);
// Works out a frame's lines in the table that does not show, and shows it from the next vertical blank.
void raster_step(uint16_t frame);

// For the vertical blank: the first line's look, and the start of the table for the interrupts. Returns
// how many horizontal interrupts came since the last call.
uint16_t raster_first_line(void);
