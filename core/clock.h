// Time within a frame, counted in cycles of the main 68000. Valid inside a memory handler too.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/cpu/m68k/m68k.h"
#include "core/machine.h"

constexpr int kCyclesPerLine = 488;
constexpr int kLinesNtsc = 262;
constexpr int kLinesPal = 312;

inline int lines_per_frame() { return Vexa.m.pal ? kLinesPal : kLinesNtsc; }
inline int frames_per_second() { return Vexa.m.pal ? 50 : 60; }

// Interleaved, the two 68000s run in turns so short that the done counters are the clock.
inline bool cpus_interleaved() { return cd_attached() && (VexaOptions & kOptionCdBetterSync); }

inline int32_t cycles_left_in_slice() {
    return cpus_interleaved() ? VexaCpuCyclesTarget - VexaCpuCyclesDone : VexaCpu.cycles_left;
}

inline int32_t frame_clock() { return VexaCpuCyclesTarget - cycles_left_in_slice(); }

// 0-511. Only the per-line loops make a slice a line.
inline int cycles_into_line() { return (kCyclesPerLine - cycles_left_in_slice()) & 0x1ff; }

// A program can start DMAs faster than the 68000 sits them out, from the Z80 for one. What it owes
// beyond this, about half a second, is forgiven, so that no counter overflows.
constexpr int32_t kLongestStall = 1 << 22;

// Keeps the main 68000 off its bus, at the cost of the slice that is running.
inline void stall_main_cpu(int cycles) {
    if (cpus_interleaved()) {
        VexaCpuCyclesDone = std::min(VexaCpuCyclesDone + cycles, kLongestStall);
    } else {
        VexaCpu.cycles_left = std::max(VexaCpu.cycles_left - cycles, -kLongestStall);
    }
}
