/*
 * Turns the stages of each operator's envelope into one gain per sample of a block. The clocks run
 * first, once per block, and note in the timeline where envelope ticks fall and where the tremolo
 * level changes; the channels then read that same record. For each operator, run_envelope goes
 * through the stages, run_stage moves the level from tick to tick, and GainWriter fills in the
 * gains up to each change. The clocks advance global counters, so a second run for the same block
 * would skip time.
 */
#include "core/sound/fm_envelope.h"

#include <algorithm>

fm_lfo_output FmLfoState;

namespace {

constexpr uint32_t kTickLength = 3 << 16;  // three chip samples
constexpr int kPmStepBit = kFmLfoStepBit + 2;

// An envelope moves at every tick whose number is a multiple of 1 << shift, by each increment in turn.
struct Rate {
    uint8_t shift;
    uint8_t row;
};

constexpr int kFastestRow = 16;
constexpr int kInstantRow = 17;
constexpr int kStillRow = 18;
// Over eight turns the first four rows add up to 4, 5, 6 and 7, the next four to 8, 10, 12 and 14,
// and so on.
constexpr uint8_t kIncrements[19][8] = {
    {0, 1, 0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 1, 1, 0, 1}, {0, 1, 1, 1, 0, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 1, 1, 1, 2},
    {1, 2, 1, 2, 1, 2, 1, 2}, {1, 2, 2, 2, 1, 2, 2, 2}, {2, 2, 2, 2, 2, 2, 2, 2},
    {2, 2, 2, 4, 2, 2, 2, 4}, {2, 4, 2, 4, 2, 4, 2, 4}, {2, 4, 4, 4, 2, 4, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 8, 4, 4, 4, 8}, {4, 8, 4, 8, 4, 8, 4, 8},
    {4, 8, 8, 8, 4, 8, 8, 8}, {8, 8, 8, 8, 8, 8, 8, 8}, {16, 16, 16, 16, 16, 16, 16, 16},
    {0, 0, 0, 0, 0, 0, 0, 0},
};

// Each four indexes double the speed: first by moving more often, then by moving further.
Rate rate_of(const fm_operator& op) {
    constexpr int kSlowest = 32;
    constexpr int kEveryTick = 76;
    constexpr int kInstantAttack = 94;
    const int index = op.rate[op.stage] + op.key_scale;
    // Rate 0 gives at most 0 + 31, since key codes end at 31; the next rate starts at 34.
    if (index < kSlowest) return {0, kStillRow};
    if (index < kEveryTick)
        return {static_cast<uint8_t>(kEveryTick / 4 - index / 4), static_cast<uint8_t>(index % 4)};
    if (op.stage == kFmAttack && index >= kInstantAttack) return {0, kInstantRow};
    // In a decay, index 94 would come to row 18, which stands still, were it not held to row 16.
    return {0, static_cast<uint8_t>(std::min(index - kEveryTick, kFastestRow))};
}

// Writes down one operator's gain for each sample of a block, from first to last.
template <bool Tremolo>
class GainWriter {
public:
    GainWriter(fm_gain* gains, int total_level, const fm_tremolo_run* runs, int am_shift)
        : gains_(gains), next_(gains), total_level_(total_level), run_(runs), am_shift_(am_shift) {}

    void hold_until(int end, int level) {
        int attenuation = level + total_level_;
        if constexpr (Tremolo) {
            // The last run ends with the block, so run_ never moves past it.
            for (; run_->end < end; ++run_) fill(run_->end, attenuation + tremolo());
            attenuation += tremolo();
        }
        fill(end, attenuation);
    }

private:
    int tremolo() const { return 2 * run_->am_level >> am_shift_; }

    void fill(int end, int attenuation) {
        const fm_gain gain = fm_gain_for(attenuation);
        // Whole batches are written and next_ is then pulled back to the true end, so the next
        // fill overwrites the excess: a fill from 0 to 5 writes 8 gains, and the next starts at 5.
        // Two ticks in one sample give an empty fill, which leaves only such excess.
        do {
#pragma GCC unroll kFmGainBatch
            for (int i = 0; i < kFmGainBatch; ++i) *next_++ = gain;
        } while (next_ < gains_ + end);
        next_ = gains_ + end;
    }

    fm_gain* gains_;
    fm_gain* next_;
    int total_level_;
    const fm_tremolo_run* run_;
    int am_shift_;
};

// Runs the operator's present stage from `tick` on, and returns whether it reaches its goal in this block.
// The attack closes in on 0 by a share of what is left; the other stages fade in a straight line.
template <bool Attack, typename Writer>
bool run_stage(fm_operator& op, int goal, const fm_timeline& timeline, uint32_t& tick, Writer& writer) {
    int level = op.level;
    const auto reached = [&] { return Attack ? level <= goal : level >= goal; };
    const Rate rate = rate_of(op);
    if (rate.row == kStillRow && !reached()) return false;

    const uint8_t* increments = kIncrements[rate.row];
    const uint32_t ticks = timeline.ticks;
    const uint32_t interval = 1u << rate.shift;
    uint32_t turn = (timeline.counter_before + tick) >> rate.shift;
    // Ticks count from 1 within the block. This finds the next one whose overall number is a
    // multiple of the interval: with counter_before 5, tick 0 and shift 2, tick becomes 3, which
    // is number 8, and turn goes from 1 to 2 in the loop. It moves at least one tick on, so a
    // stage never steps on the tick that ended the one before.
    tick += interval - (timeline.counter_before + tick) % interval;
    for (; tick <= ticks; tick += interval) {
        if (const int increment = increments[++turn % 8]; increment != 0) {
            writer.hold_until(timeline.tick_sample[tick - 1], level);
            // ~level is -(level + 1), so an attack at 800 with increment 1 adds -801 >> 4 = -51
            // and goes to 749. Rounding down keeps it moving near 0, and increment 16 lands on -1,
            // which the clamp below makes 0.
            level += Attack ? increment * ~level >> 4 : increment;
        }
        if (reached()) break;
    }
    op.level = std::clamp(level, 0, kFmSilentLevel);
    return tick <= ticks;
}

template <bool Tremolo>
[[gnu::flatten]] void run_envelope(fm_operator& op, int am_shift, const fm_timeline& timeline,
                                   fm_gain* gains) {
    GainWriter<Tremolo> writer(gains, op.total_level, timeline.tremolo, am_shift);
    uint32_t tick = 0;
    if (op.stage == kFmAttack && run_stage<true>(op, 0, timeline, tick, writer)) op.stage = kFmDecay;
    if (op.stage == kFmDecay && run_stage<false>(op, op.sustain_level, timeline, tick, writer)) {
        op.stage = kFmSustain;
    }
    if (op.stage == kFmSustain || op.stage == kFmRelease) {
        const bool silent = run_stage<false>(op, kFmSilentLevel, timeline, tick, writer);
        // An operator that fades out in its sustain keeps that stage, so a later key-off still
        // takes it through the release.
        if (silent && op.stage == kFmRelease) op.stage = kFmOff;
    }
    writer.hold_until(timeline.samples, op.level);
}

void run_envelope_clock(fm_timeline& timeline) {
    const uint32_t step = FmRateTables.envelope_step;
    const int samples = timeline.samples;
    uint32_t timer = FmChip.envelope_timer;
    uint8_t* next_tick = timeline.tick_sample;
    for (int sample = 0; sample < samples; ++sample) {
        // A sample can hold no tick, or several, and is then noted once for each. At one chip
        // sample per output sample, from timer 0, ticks fall on samples 2, 5 and 8.
        for (timer += step; timer >= kTickLength; timer -= kTickLength) *next_tick++ = sample;
    }
    timeline.counter_before = FmChip.envelope_counter;
    timeline.ticks = next_tick - timeline.tick_sample;
    FmChip.envelope_counter += timeline.ticks;
    FmChip.envelope_timer = timer;
}

// The tremolo is a triangle over the LFO's 128 steps.
uint8_t am_level_at(uint32_t lfo_counter) {
    const uint32_t step = lfo_counter >> kFmLfoStepBit;
    return step < 64 ? step : 127 - step;
}

void run_lfo(fm_timeline& timeline) {
    const uint32_t step = FmChip.lfo_step;
    const int samples = timeline.samples;
    uint32_t counter = FmChip.lfo_counter;
    fm_tremolo_run* run = timeline.tremolo;
    for (int sample = 0; step != 0 && sample < samples; ++sample) {
        // A difference at or above the step bit means that a new LFO step has begun, even when the
        // counter wraps.
        const uint32_t changed = counter ^ (counter + step);
        counter += step;
        if (changed >> kFmLfoStepBit == 0) continue;

        *run++ = {static_cast<uint8_t>(sample), FmLfoState.am_level};
        FmLfoState.am_level = am_level_at(counter);
        if (changed >> kPmStepBit != 0) FmLfoState.pm_step = counter >> kPmStepBit;
    }
    *run = {static_cast<uint8_t>(samples), FmLfoState.am_level};
    FmChip.lfo_counter = counter;
}

}  // namespace

void fm_run_clocks(fm_timeline& timeline, int samples) {
    timeline.samples = samples;
    run_envelope_clock(timeline);
    run_lfo(timeline);
}

void fm_run_envelopes(fm_channel& channel, const fm_timeline& timeline, fm_block_gains& gains) {
    for (int i = 0; i < kFmOperators; ++i) {
        const auto run = channel.op[i].tremolo ? run_envelope<true> : run_envelope<false>;
        run(channel.op[i], channel.am_shift, timeline, gains[i]);
    }
}
