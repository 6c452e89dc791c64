// How loud each FM operator is from sample to sample: the envelope generator and the LFO.
// They run ahead of the operators, a block of samples at a time, and work only where something changes.
#pragma once

#include <cstdint>

#include "core/sound/fm_chip.h"
#include "core/sound/fm_tables.h"

constexpr int kFmBlockSamples = 128;

struct fm_tremolo_run {
    uint8_t end;  // the first sample past it
    uint8_t am_level;
};

// What the two clocks that all channels share do during one block.
struct fm_timeline {
    int samples;
    uint32_t counter_before;  // the envelope counter
    uint32_t ticks;
    uint8_t tick_sample[3 * kFmBlockSamples];  // at 8,000 Hz a sample has a little over two ticks
    fm_tremolo_run tremolo[kFmBlockSamples + 1];
};

// Gains are written several at a time, and may run past the block's end by less than this.
constexpr int kFmGainBatch = 8;
using fm_block_gains = fm_gain[kFmOperators][kFmBlockSamples + kFmGainBatch];

// Advances the envelope clock and the LFO by at most a block.
void fm_run_clocks(fm_timeline& timeline, int samples);

// Takes the channel's four envelopes through the block.
void fm_run_envelopes(fm_channel& channel, const fm_timeline& timeline, fm_block_gains& gains);
