// The state record of the FM chip, a YM2612.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kFmChannels = 6;
constexpr int kFmChannelsPerPart = 3;
constexpr int kFmOperators = 4;

// A channel's operators lie in register order, which is not the order of their numbers.
constexpr int kFmOp1 = 0;
constexpr int kFmOp3 = 1;
constexpr int kFmOp2 = 2;
constexpr int kFmOp4 = 3;

// Envelope levels are attenuations: 0 is the loudest.
constexpr int kFmSilentLevel = 1023;

enum fm_stage : uint8_t { kFmOff, kFmRelease, kFmSustain, kFmDecay, kFmAttack, kFmStages };

struct fm_operator {
    uint32_t phase;  // bits 16-25 index the sine
    uint32_t step;   // added to the phase at each output sample
    int16_t level;
    int16_t sustain_level;
    uint16_t total_level;
    fm_stage stage;
    uint8_t rate[kFmStages];  // rate indexes before key scaling
    uint8_t key_scale_shift;
    uint8_t key_scale;  // the key code, shifted; speeds up every rate
    uint8_t detune;
    uint8_t multiplier;  // in halves
    bool tremolo;
    bool key;
};

struct fm_pitch {
    uint32_t base_step;   // the phase step before detune and multiplier
    uint16_t block_fnum;  // block << 11 | F-number
    uint8_t key_code;
};

struct fm_channel {
    fm_operator op[kFmOperators];
    fm_pitch pitch;
    int32_t op1_history[2];  // operator 1's last two outputs, the newer first
    int32_t memory;          // an operator's output on its way to the next sample
    int32_t feedback_gain;
    uint8_t algorithm;
    uint8_t pm_depth;
    uint8_t am_shift;
    bool left;
    bool right;
    bool stale;  // the operators' steps and key scales no longer follow from the registers
};

// The period and the counter are in 1/64 of a scan line.
struct fm_timer {
    int32_t value;
    int32_t period = 1;  // never 0, even before the first reset
    int32_t counter;
};

constexpr uint8_t kFmStatusTimerA = 0x01;
constexpr uint8_t kFmStatusTimerB = 0x02;

constexpr uint8_t kFmModeRunA = 0x01;
constexpr uint8_t kFmModeRunB = 0x02;
constexpr uint8_t kFmModeReportA = 0x04;
constexpr uint8_t kFmModeReportB = 0x08;
constexpr uint8_t kFmModeClearA = 0x10;
constexpr uint8_t kFmModeClearB = 0x20;
constexpr uint8_t kFmModeSpecial = 0xc0;  // channel 3's operators each have a pitch of their own

// The counters move only on the line on which a running timer overflows, and before any write that
// changes the timers: `lines_left` counts down to that line from `lines_armed`.
struct fm_timers {
    int32_t lines_left;
    int32_t lines_armed;
    uint8_t status;
    uint8_t mode;
    fm_timer a;
    fm_timer b;
};

// Stored in savestates as it lies in memory; the rest of the chip is rebuilt from it.
struct fm_saved_block {
    uint8_t mirror[0x200];  // the registers of part I, then of part II
    int32_t part;           // nonzero while the latched address is in part II
};
static_assert(sizeof(fm_saved_block) == 516);

// The LFO's counter has 128 steps to a cycle, from this bit up.
constexpr int kFmLfoStepBit = 25;

constexpr int kFmSpecialChannel = 2;
constexpr int kFmDacChannel = 5;

// What every scan line and every DAC sample touch shares the first cache line.
struct alignas(32) fm_chip_state {
    bool dac_enabled;
    uint8_t address;
    int16_t dac_value;
    fm_timers timers;

    fm_saved_block saved;
    uint8_t pitch_latch;  // block and high F-number bits, waiting for the low byte
    uint8_t special_pitch_latch;
    uint8_t active_channels;  // a bit each, from key-on until all four envelopes are off
    fm_channel channel[kFmChannels];
    fm_pitch special_pitch[3];

    uint32_t envelope_counter;
    uint32_t envelope_timer;  // 16.16 chip samples since the last tick
    uint32_t lfo_counter;
    uint32_t lfo_step;  // 0 while the LFO is off

    int32_t clock;
    int32_t rate;
};

static_assert(offsetof(fm_chip_state, timers.mode) < 32);

extern fm_chip_state FmChip;

// Kept apart from the record: a reset leaves it alone.
struct fm_lfo_output {
    uint8_t am_level;  // 0-63
    uint8_t pm_step;   // 0-31
};

extern fm_lfo_output FmLfoState;
