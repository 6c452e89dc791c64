// The FM chip, as the buses, the savestates and the sound timing see it.
#pragma once

#include <cstdint>

#include "core/sound/fm_chip.h"

// Builds the tables for this clock and an output rate of 8,000 Hz or more, and resets the chip.
void FmInit(int clock, int rate);
int FmReset();

// Only the port's low two bits count. Returns 1 when the write can change what is rendered, else 0.
int FmWrite(int port, uint8_t value);

// What any of the four ports reads as.
inline uint8_t fm_status() { return FmChip.timers.status; }

// Brings the timers' counters up to date and counts the lines to the next overflow.
[[gnu::noinline]] void fm_sync_timers();

// Lets one scan line pass for the two timers.
inline void fm_run_timers() {
    if (--FmChip.timers.lines_left == 0) [[unlikely]] {
        fm_sync_timers();
    }
}

// The block that savestates store. Any bytes may be loaded into it; FmRestoreRegs must follow.
constexpr int kFmRegsSize = sizeof(fm_saved_block);
inline void* FmRegs() { return &FmChip.saved; }
void FmRestoreRegs();

// Adds `count` samples, or pairs, into `mix`. Returns a bit for each channel that made a sound.
int FmUpdate(int32_t* mix, int count, int stereo, int clear);
