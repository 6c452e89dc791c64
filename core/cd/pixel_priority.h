// How 4-bit pixels are written over others, by the sub CPU's dot image and by the graphics chip alike.
#pragma once

#include <cstdint>

#include "core/cd/gate_registers.h"

constexpr uint32_t kPriorityPlain = 0x00;
constexpr uint32_t kPriorityUnderwrite = 0x08;  // the other two modes overwrite

// All ones in each nibble that is not zero.
constexpr uint32_t opaque_nibbles(uint32_t pixels) {
    pixels |= pixels >> 1;
    pixels |= pixels >> 2;
    return (pixels & 0x11111111) * 0xf;
}

// Up to eight pixels at once: `written` marks their nibbles, and `pixels` is zero elsewhere. `mode` has
// the priority where the memory-mode register has it.
constexpr uint32_t blend_pixels(uint32_t old, uint32_t pixels, uint32_t written, uint32_t mode) {
    switch (mode & kModePriority) {
        case kPriorityPlain: return (old & ~written) | pixels;
        case kPriorityUnderwrite: return old | (pixels & ~opaque_nibbles(old));
        default: return (old & ~opaque_nibbles(pixels)) | pixels;
    }
}
