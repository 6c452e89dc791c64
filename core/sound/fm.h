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

// Lets one scan line pass for the two timers.
inline void fm_run_timers() {
    constexpr int kLine = 64;
    fm_timers& timers = FmChip.timers;
    const auto overflows = [](fm_timer& timer) {
        timer.counter += kLine;
        if (timer.counter < timer.period) return false;
        timer.counter %= timer.period;  // timer A can overflow several times in a line
        return true;
    };
    if ((timers.mode & kFmModeRunA) && overflows(timers.a) && (timers.mode & kFmModeReportA)) {
        timers.status |= kFmStatusTimerA;
    }
    if ((timers.mode & kFmModeRunB) && overflows(timers.b) && (timers.mode & kFmModeReportB)) {
        timers.status |= kFmStatusTimerB;
    }
}

// The block that savestates store. Any bytes may be loaded into it; FmRestoreRegs must follow.
constexpr int kFmRegsSize = sizeof(fm_saved_block);
inline void* FmRegs() { return &FmChip.saved; }
void FmRestoreRegs();

// Adds `count` samples, or pairs, into `mix`. Returns a bit for each channel that made a sound.
int FmUpdate(int32_t* mix, int count, int stereo, int clear);
