// The game that the benchmark pretends to be.
#pragma once

#include <stdint.h>

enum { kActors = 80, kActorSize = 16, kSubpixelBits = 4 };

typedef struct {
    int16_t x, y;  // in subpixels, on the screen
    int16_t speed_x, speed_y;
    uint16_t temper;
    uint16_t health;
    uint16_t pose;
    uint16_t target;
} Actor;

extern Actor actors[kActors];

void world_init(void);
// Once a frame.
void world_move(void);
// One actor's share of the work that fills the rest of the frame.
void world_think(void);
