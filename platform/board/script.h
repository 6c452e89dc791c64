// The script that plays the scripted board, one step a line:
//   wait MS      lets that much virtual time pass
//   down KEY     presses A, B, X, Y, L, R, START, SELECT, UP, DOWN, LEFT or RIGHT
//   up KEY       releases it
//   shot FILE    writes the screen as a PNG
//   audio FILE   writes what the sound device gets from here on as a WAV
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/board/front.h"

namespace front {

struct Step {
    enum Kind { kNothing, kWait, kPress, kRelease, kShot, kAudio };

    Kind kind = kNothing;
    uint32_t milliseconds = 0;
    Button button = kA;
    std::string file = {};
};

// Nothing for a line that is not understood. A blank line is a step that does nothing.
std::optional<Step> parse_step(std::string_view line);

}  // namespace front
