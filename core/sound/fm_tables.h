// What the FM chip looks up. Floating point builds these tables; only integers read them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/sound/fm_chip.h"

// The chip multiplies a sine by an envelope by adding their logarithms, in 1/256 of an octave.
constexpr int kFmSineSteps = 1024;
constexpr int kFmDeepestSine = 2137;
constexpr int kFmSilentLog = 13 * 256;
constexpr int kFmInaudibleLevel = kFmSilentLog / 4;

// The amplitude for each logarithm, and next to it the same negated.
extern int16_t FmPowTable[kFmSilentLog + kFmDeepestSine + 1][2];
// The logarithm and the sign of each step of the sine, as a byte offset into FmPowTable.
extern uint16_t FmSinTable[kFmSineSteps];

// An operator's loudness: the place in FmPowTable from which the sine's offsets count.
using fm_gain = const char*;

// The lowest bit of the attenuation is not heard.
inline fm_gain fm_gain_for(int attenuation) {
    return reinterpret_cast<fm_gain>(FmPowTable[4 * (std::min(attenuation, kFmInaudibleLevel) & ~1)]);
}

// An operator's output. The modulation moves along the sine in half steps.
inline int32_t fm_output(fm_gain gain, uint32_t phase, int32_t modulation = 0) {
    const uint32_t step = ((phase >> 16) + (modulation >> 1)) % kFmSineSteps;
    return *reinterpret_cast<const int16_t*>(gain + FmSinTable[step]);
}

// The tables that depend on the output rate. Steps are per output sample.
struct fm_rate_tables {
    uint32_t envelope_step;  // 16.16 chip samples
    uint32_t lfo_step[8];    // by the LFO's speed
    int32_t detune[8][32];   // by DT and key code
};

extern fm_rate_tables FmRateTables;

void fm_build_wave_tables();
// With a rate of 0 every step is 0.
void fm_build_rate_tables(int clock, int rate);

// `offset` is the vibrato's, in halves of an F-number.
fm_pitch fm_pitch_for(uint16_t block_fnum, int offset = 0);
int fm_vibrato_offset(uint16_t block_fnum, int depth, int pm_step);
