// Accesses of one width (uint8_t, uint16_t or uint32_t) to the memories that hold host-order words.
#pragma once

#include <cstdint>

#include "core/words.h"

// False for a long that starts in the memory's last word, which the buses take as two word accesses.
template <typename Width>
constexpr bool lies_within(uint32_t offset, uint32_t memory_size) {
    return offset < (sizeof(Width) == 4 ? memory_size - 2 : memory_size);
}

template <typename Width>
uint32_t load(void* memory, uint32_t offset) {
    if constexpr (sizeof(Width) == 1) return bus_byte(memory, offset);
    const alias16* words = &bus_word(memory, offset);
    return sizeof(Width) == 2 ? words[0] : uint32_t{words[0]} << 16 | words[1];
}

template <typename Width>
void store(void* memory, uint32_t offset, uint32_t value) {
    if constexpr (sizeof(Width) == 1) {
        bus_byte(memory, offset) = value;
    } else {
        alias16* words = &bus_word(memory, offset);
        if (sizeof(Width) == 4) *words++ = value >> 16;
        *words = value;
    }
}
