#pragma once

#include "core/machine.h"

// Supplied by the program that links the core.
[[gnu::format(printf, 1, 2)]] void gp2x_log(const char* format, ...);

// Logs a line stamped with the frame and scan line. A macro, so that the compiler checks the format.
#define CORE_LOG(format, ...) \
    gp2x_log("%05i:%03i: " format, static_cast<int>(Vexa.m.frame), Vexa.m.scanline __VA_OPT__(, ) __VA_ARGS__)
