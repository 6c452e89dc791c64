// The scan line that a time within the frame falls on, for the chunked loop, which counts no lines.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/clock.h"

// By frame clock / 256, at 487.2 cycles a line.
inline constexpr auto VexaCycleToLine = [] {
    std::array<uint16_t, 596> table{};
    for (int i = 0; i < std::ssize(table); ++i) table[i] = std::min(i * 320 / 609, kLinesPal - 1);
    return table;
}();

// A long DMA pushes the frame clock past the end of the frame.
inline int line_at_cycle(int32_t cycle) {
    return VexaCycleToLine[std::clamp<int32_t>(cycle >> 8, 0, VexaCycleToLine.size() - 1)];
}
