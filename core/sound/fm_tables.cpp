// No entry of the wave tables lies near a rounding boundary, and the rate tables take only products
// and quotients, so every machine builds the same values.
#include "core/sound/fm_tables.h"

#include <cmath>
#include <numbers>

int16_t FmPowTable[kFmSilentLog + kFmDeepestSine + 1][2];
uint16_t FmSinTable[kFmSineSteps];
fm_rate_tables FmRateTables;

namespace {

constexpr int kOctave = 256;
constexpr int kQuarterWave = kFmSineSteps / 4;
constexpr double kClocksPerSample = 144.0;

// The phase step in the highest block, by twice the F-number.
constexpr int kDoubledFnums = 4096;
uint32_t FmFreqTable[kDoubledFnums];

// By the four high bits of the F-number.
constexpr uint8_t kKeyCodeInBlock[16] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3};

// Chip samples for each of the LFO's 128 steps, by its speed.
constexpr int kLfoPeriods[8] = {108, 77, 71, 67, 62, 44, 8, 5};

// By DT and key code. DT 4-7 are the same, downwards.
constexpr uint8_t kDetune[4][32] = {
    {},
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 8, 8},
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 16, 16, 16, 16},
    {2, 2, 2, 2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  6,  6,  7,
     8, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 22, 22, 22, 22},
};

// What each of bits 8 down to 4 of the F-number adds to the vibrato, by depth, over a quarter of the
// LFO's cycle. Bits 9 and 10 add twice and four times as much as bit 8.
constexpr int kTopVibratoBit = 8;
constexpr int kVibratoBits = 5;
constexpr uint8_t kVibrato[8][kVibratoBits][8] = {
    {},
    {{0, 0, 0, 0, 1, 1, 1, 1}},
    {{0, 0, 0, 1, 1, 1, 2, 2}, {0, 0, 0, 0, 0, 0, 1, 1}},
    {{0, 0, 1, 1, 2, 2, 3, 3}, {0, 0, 0, 0, 1, 1, 1, 1}},
    {{0, 0, 1, 2, 2, 2, 3, 4}, {0, 0, 0, 1, 1, 1, 1, 2}, {0, 0, 0, 0, 0, 0, 0, 1}},
    {{0, 0, 2, 3, 4, 4, 5, 6}, {0, 0, 1, 1, 2, 2, 2, 3}, {0, 0, 0, 0, 1, 1, 1, 1}},
    {{0, 0, 4, 6, 8, 8, 10, 12},
     {0, 0, 2, 3, 4, 4, 5, 6},
     {0, 0, 1, 1, 2, 2, 2, 3},
     {0, 0, 0, 0, 1, 1, 1, 1}},
    {{0, 0, 8, 12, 16, 16, 20, 24},
     {0, 0, 4, 6, 8, 8, 10, 12},
     {0, 0, 2, 3, 4, 4, 5, 6},
     {0, 0, 1, 1, 2, 2, 2, 3},
     {0, 0, 0, 0, 1, 1, 1, 1}},
};

constexpr int kFnumMask = 0x7ff;

int halve_rounding_up(int value) { return (value + 1) >> 1; }

void build_sine_table() {
    constexpr int kNegative = sizeof FmPowTable[0][0];
    constexpr int kHalfWave = 2 * kQuarterWave;
    for (int i = 0; i < kQuarterWave; ++i) {
        const double sine = std::sin((2 * i + 1) * std::numbers::pi / kFmSineSteps);
        const double octaves = std::log(1 / sine) / std::numbers::ln2;
        const int offset = halve_rounding_up(static_cast<int>(octaves * 2 * kOctave)) * sizeof FmPowTable[0];
        for (const int step : {i, kHalfWave - 1 - i}) {
            FmSinTable[step] = offset;
            FmSinTable[kHalfWave + step] = offset + kNegative;
        }
    }
}

// The chip keeps 11 bits of the first octave and shifts them down for the others.
void build_power_table() {
    for (int i = 0; i < kOctave; ++i) {
        const int exact = static_cast<int>(65536 * std::pow(2.0, -(i + 1.0) / kOctave));
        int amplitude = halve_rounding_up(exact >> 4) << 2;
        for (int log = i; log < kFmSilentLog; log += kOctave, amplitude >>= 1) {
            FmPowTable[log][0] = amplitude;
            FmPowTable[log][1] = -amplitude;
        }
    }
}

}  // namespace

void fm_build_wave_tables() {
    const bool built = FmPowTable[0][0] != 0;
    if (built) return;
    build_sine_table();
    build_power_table();
}

void fm_build_rate_tables(int clock, int rate) {
    // Chip samples per output sample.
    const double ratio = rate != 0 ? clock / (rate * kClocksPerSample) : 0;

    FmRateTables.envelope_step = static_cast<uint32_t>(ratio * 65536);
    for (int speed = 0; speed < 8; ++speed) {
        FmRateTables.lfo_step[speed] =
            static_cast<uint32_t>(double{1 << kFmLfoStepBit} / kLfoPeriods[speed] * ratio);
    }
    for (int dt = 0; dt < 4; ++dt) {
        for (int key_code = 0; key_code < 32; ++key_code) {
            const auto offset = static_cast<int32_t>(kDetune[dt][key_code] * ratio * 64);
            FmRateTables.detune[dt][key_code] = offset;
            FmRateTables.detune[dt + 4][key_code] = -offset;
        }
    }
    for (int i = 0; i < kDoubledFnums; ++i) FmFreqTable[i] = static_cast<uint32_t>(i * (ratio * 2048));
}

fm_pitch fm_pitch_for(uint16_t block_fnum, int offset) {
    const uint32_t doubled = 2 * block_fnum + offset;
    const uint32_t doubled_fnum = doubled % kDoubledFnums;
    const uint32_t block = doubled / kDoubledFnums % 8;
    return {
        .base_step = FmFreqTable[doubled_fnum] >> (7 - block),
        .block_fnum = block_fnum,
        .key_code = static_cast<uint8_t>(block << 2 | kKeyCodeInBlock[doubled_fnum >> 8]),
    };
}

int fm_vibrato_offset(uint16_t block_fnum, int depth, int pm_step) {
    constexpr int kFalling = 8;
    constexpr int kBelow = 16;
    const int step = pm_step & kFalling ? 7 - pm_step % 8 : pm_step % 8;
    const int fnum = block_fnum & kFnumMask;

    int offset = (fnum >> kTopVibratoBit) * kVibrato[depth][0][step];
    for (int i = 1; i < kVibratoBits; ++i) {
        if (fnum >> (kTopVibratoBit - i) & 1) offset += kVibrato[depth][i][step];
    }
    return pm_step & kBelow ? -offset : offset;
}
