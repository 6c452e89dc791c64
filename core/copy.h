// Block moves. Counts are in units, not bytes; source and destination do not overlap.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/words.h"

inline void VexaCopy16(void* destination, const void* source, int count) {
    if (count > 0) std::memcpy(destination, source, count * sizeof(uint16_t));
}

inline void VexaCopy32(void* destination, const void* source, int count) {
    if (count > 0) std::memcpy(destination, source, count * sizeof(uint32_t));
}

// Big-endian byte pairs become host words.
inline void VexaCopySwap16(void* destination, const uint8_t* source, int count) {
    auto* words = static_cast<alias16*>(destination);
    for (int i = 0; i < count; ++i) words[i] = static_cast<uint16_t>(source[2 * i] << 8 | source[2 * i + 1]);
}

inline void VexaFill32(void* destination, uint32_t value, int count) {
    auto* words = static_cast<alias32*>(destination);
#pragma GCC unroll 8
    for (int i = 0; i < count; ++i) words[i] = value;
}
