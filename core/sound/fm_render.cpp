// Renders the FM chip's active channels, one after another, into the mix.
#include <algorithm>

#include "core/sound/fm.h"
#include "core/sound/fm_envelope.h"
#include "core/sound/fm_operators.h"
#include "core/sound/fm_tables.h"

namespace {

// The slot of the special mode that each operator record but the last listens to.
constexpr int kSpecialSlots[] = {1, 0, 2};

uint32_t phase_step(const fm_operator& op, const fm_pitch& pitch) {
    // The multiplier is stored doubled so that it can express a half: register value 0 is kept as
    // 1, for half the pitch, and value 3 as 6, for three times.
    return (pitch.base_step + FmRateTables.detune[op.detune][pitch.key_code]) * op.multiplier >> 1;
}

void refresh(fm_channel& channel, bool special) {
    for (int i = 0; i < kFmOperators; ++i) {
        const fm_pitch& pitch =
            special && i != kFmOp4 ? FmChip.special_pitch[kSpecialSlots[i]] : channel.pitch;
        fm_operator& op = channel.op[i];
        op.step = phase_step(op, pitch);
        // Higher notes run their envelopes faster: key code 31 adds 31 to the rate index at shift
        // 0, but only 3 at shift 3.
        op.key_scale = pitch.key_code >> op.key_scale_shift;
    }
    channel.stale = false;
}

void refresh_stale_channels() {
    // Register writes only mark a channel stale, so however many arrive between two updates, its
    // steps are worked out once.
    for (int i = 0; i < kFmChannels; ++i) {
        const bool special = i == kFmSpecialChannel && (FmChip.timers.mode & kFmModeSpecial);
        if (FmChip.channel[i].stale) refresh(FmChip.channel[i], special);
    }
}

// A vibrato bends the channel's own pitch, even in the special mode.
void find_steps(const fm_channel& channel, int pm_step, fm_phase_steps& steps) {
    const uint16_t block_fnum = channel.pitch.block_fnum;
    const int offset = channel.pm_depth == 0 ? 0 : fm_vibrato_offset(block_fnum, channel.pm_depth, pm_step);
    if (offset == 0) {
        for (int i = 0; i < kFmOperators; ++i) steps[i] = channel.op[i].step;
    } else {
        // The offset counts in halves of an F-number. The bent pitch can also have another key
        // code, and so another detune.
        const fm_pitch bent = fm_pitch_for(block_fnum, offset);
        for (int i = 0; i < kFmOperators; ++i) steps[i] = phase_step(channel.op[i], bent);
    }
}

// What the channels share while one block is rendered.
struct Block {
    int32_t* mix;
    bool stereo;
    int pm_step;
    fm_timeline timeline;
};

bool FmRenderChannel(const Block& block, int index) {
    fm_channel& channel = FmChip.channel[index];
    fm_block_gains gains;
    // Comes before the DAC check, so the envelopes keep moving while the DAC takes the channel's
    // place.
    fm_run_envelopes(channel, block.timeline, gains);
    if (index == kFmDacChannel && FmChip.dac_enabled) return false;

    // A channel panned to neither side still runs, so that its phases and feedback advance; stride
    // 0 drops all its samples into this one word.
    int32_t unheard = 0;
    fm_destination destination = {&unheard, 0, false};
    if (!block.stereo) {
        destination = {block.mix, 1, false};
    } else if (channel.left || channel.right) {
        destination = {channel.left ? block.mix : block.mix + 1, 2, channel.left && channel.right};
    }

    fm_phase_steps steps;
    find_steps(channel, block.pm_step, steps);
    return fm_run_operators(channel, steps, gains, block.timeline.samples, destination);
}

// Clears a channel's active bit once all four operators are off; a key-on sets it again. Until
// then its state is not advanced.
void retire_finished_channels() {
    const auto off = [](const fm_operator& op) { return op.stage == kFmOff; };
    for (int i = 0; i < kFmChannels; ++i) {
        const auto& op = FmChip.channel[i].op;
        if (std::all_of(op, op + kFmOperators, off)) FmChip.active_channels &= ~(1 << i);
    }
}

}  // namespace

int FmUpdate(int32_t* mix, int count, int stereo, int clear) {
    const int words_per_sample = stereo ? 2 : 1;
    // Done before the early return, so a silent chip still leaves a cleared buffer.
    if (clear) std::fill_n(mix, count * words_per_sample, 0);
    refresh_stale_channels();
    // The envelope clock and the LFO stand still while nothing listens to them.
    if (FmChip.active_channels == 0) return 0;
    if (FmChip.lfo_step == 0) FmLfoState = {};

    Block block;
    block.stereo = stereo;
    block.pm_step = FmLfoState.pm_step;  // the vibrato moves only between calls
    int sounded = 0;
    for (int done = 0; done < count; done += kFmBlockSamples) {
        block.mix = mix + done * words_per_sample;
        // The shared clocks move once per block, before any channel reads the timeline. A count of
        // 300 gives blocks of 128, 128 and 44.
        fm_run_clocks(block.timeline, std::min(count - done, kFmBlockSamples));
        for (int i = 0; i < kFmChannels; ++i) {
            if ((FmChip.active_channels >> i & 1) && FmRenderChannel(block, i)) sounded |= 1 << i;
        }
    }
    retire_finished_channels();
    return sounded;
}
