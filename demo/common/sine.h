#pragma once

#include <stdint.h>

extern const int8_t kSine[256];

// From -127 to 127, over a circle of 256 steps.
static inline int16_t sine(uint8_t angle) { return kSine[angle]; }
static inline int16_t cosine(uint8_t angle) { return sine(angle + 64); }
