// Turns the picture clockwise into columns of cells, by the graphics chip or, where that draws nothing,
// by the CPU. Only the CPU's drawing goes on while the main CPU holds the word RAM.
#pragma once

#include "demo/cd/services.h"

// The picture file must lie at the start of word RAM.
void rotation_init(void);

bool chip_draws(Services* services);
void rotate_by_chip(Services* services, uint8_t angle);

// Slow, so it calls `meanwhile` every now and then.
void rotate_by_cpu(uint8_t angle, void (*meanwhile)(void));
void deliver_cpu_rotation(void);
