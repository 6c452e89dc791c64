#include "core/video/counters.h"

#include <array>
#include <iterator>

#include "core/clock.h"
#include "core/cycle_to_line.h"
#include "core/video/registers.h"

namespace {

// The H counter climbs evenly through a line, but for one jump forward in the horizontal blank.
struct HCounterShape {
    int start;
    int steps_per_line;
    int rounding;
    int last_before_jump;
    int jump;
};

// By the cycles into the line.
constexpr std::array<uint8_t, 512> tabulate(const HCounterShape& shape) {
    std::array<uint8_t, 512> table{};
    for (int cycle = 0; cycle < std::ssize(table); ++cycle) {
        const int count = shape.start + (shape.steps_per_line * cycle + shape.rounding) / kCyclesPerLine;
        table[cycle] = static_cast<uint8_t>(count > shape.last_before_jump ? count + shape.jump : count);
    }
    return table;
}

constexpr auto VexaHCounterH40 =
    tabulate({.start = 7, .steps_per_line = 205, .rounding = 140, .last_before_jump = 0xb0, .jump = 0x33});
constexpr auto VexaHCounterH32 =
    tabulate({.start = 5, .steps_per_line = 170, .rounding = 128, .last_before_jump = 0x91, .jump = 0x56});

uint8_t h_counter() {
    if (Vexa.m.scanline < 0) return Vexa.m.readCounter;
    return (vdp_wide() ? VexaHCounterH40 : VexaHCounterH32)[cycles_into_line()];
}

int current_line() { return Vexa.m.scanline < 0 ? line_at_cycle(frame_clock()) : Vexa.m.scanline; }

// A frame has more lines than the counter has values, so it steps back once in the vertical blank.
uint8_t v_counter() {
    const int step_line = Vexa.m.pal ? 259 : 235;
    const int step = Vexa.m.pal ? 56 : 6;

    int count = current_line();
    if (count >= step_line) count -= step;
    if (vdp_double_interlace()) {
        count *= 2;
        if (count & 0xf00) count |= 1;
    }
    return static_cast<uint8_t>(count);
}

}  // namespace

uint16_t read_hv_counter() { return v_counter() << 8 | h_counter(); }
