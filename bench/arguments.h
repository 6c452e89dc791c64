// The benchmark's command line.
#pragma once

#include <cstdint>
#include <optional>

#include "core/machine.h"

struct Arguments {
    const char* image = nullptr;
    uint32_t frames = 0;
    uint32_t options = kOptionFm | kOptionPsg | kOptionZ80 | kOptionStereo | kOptionSoundRestart |
                       kOptionCdPcm | kOptionCdAudio;
    bool skip = false;
    const char* bios = nullptr;  // makes the image a disc
};

// Says on standard error what is wrong with a command line that it refuses.
std::optional<Arguments> parse_arguments(int argc, char** argv);
