// Turns 8-bit pixels into 16-bit colours, which happens to every pixel of every frame.
#pragma once

#include <bit>
#include <cstdint>

#include "core/words.h"

// The address of an entry of a 256-entry palette that is aligned to its size. MIPS replaces a bit field in
// one instruction, where indexing takes two: 76,800 fewer a frame.
template <typename Entry>
class PaletteCursor {
public:
    static PaletteCursor over(const Entry (&palette)[256]) {
        return std::bit_cast<PaletteCursor>(&palette[0]);
    }

    // The low half of a wider entry.
    uint16_t colour(uint8_t index) {
        index_ = index;
        return *std::bit_cast<const alias16*>(*this);
    }

private:
    static constexpr int kEntryBits = std::countr_zero(sizeof(Entry));

    uintptr_t byte_ : kEntryBits;
    uintptr_t index_ : 8;
    uintptr_t palette_ : sizeof(uintptr_t) * 8 - 8 - kEntryBits;
};
