#pragma once

#include <stdint.h>

// The same sequence for the same seed, which must not be 0.
static inline uint16_t random_next(uint16_t* state) {
    uint16_t bits = *state;
    bits ^= bits << 7;
    bits ^= bits >> 9;
    bits ^= bits << 8;
    return *state = bits;
}
