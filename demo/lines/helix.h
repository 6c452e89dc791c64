// A double helix of balls that turns through the checkers: those on the near side pass in front.
#pragma once

#include <stdint.h>

enum { kBalls = 72, kBallTiles = 4 };

// Paints the ball into kBallTiles tiles from `first_tile`, in palettes 2 and 3.
void helix_init(uint16_t first_tile);
void helix_step(uint16_t frame);
// For the vertical blank.
void helix_show(void);
