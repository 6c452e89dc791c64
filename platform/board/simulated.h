// The state of the simulated handheld, open to tests: they can look at it, and make any call fail.
#pragma once

#include <linux/kd.h>
#include <termios.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/board/front.h"

namespace board {

struct Call {
    enum Kind { kOpen, kIoctl, kMmap, kWrite, kGetAttributes, kSetAttributes };

    Kind kind;
    std::string path;          // of the device it concerns
    unsigned long detail = 0;  // an ioctl's request, a mapping's offset
};

struct Simulation {
    struct Console {
        int active_terminal = 1;
        int free_terminal = 2;
        int keyboard_mode = K_XLATE;
        int display_mode = KD_TEXT;
        bool switching_locked = false;
        termios attributes = {};
    };
    using RegisterPage = std::array<uint32_t, 1024>;

    std::function<bool(const Call&)> fails;  // may be empty
    bool root = true;
    unsigned reported_width = front::kWidth;
    unsigned reported_height = front::kHeight;
    unsigned reported_depth = 16;

    std::map<int, std::string> open_devices;
    int mappings = 0;
    Console console;
    front::SoundFormat sound;
    int mixer_levels = 0;
    std::map<off_t, RegisterPage> registers;  // by physical address
    alignas(uint32_t) std::array<uint16_t, front::kWidth* front::kHeight> framebuffer = {};
};

extern Simulation simulation;

}  // namespace board
