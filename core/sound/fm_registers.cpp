// The registers of the FM chip's operators and channels.
#include "core/sound/fm_registers.h"

#include <algorithm>

#include "core/sound/fm_chip.h"
#include "core/sound/fm_tables.h"

namespace {

constexpr uint8_t kPitchHighBits = 0x3f;

// By AMS; 8 shifts the whole tremolo away.
constexpr uint8_t kAmShifts[4] = {8, 3, 1, 0};

constexpr int field(uint8_t value, int lowest_bit, int bits) {
    return value >> lowest_bit & ((1 << bits) - 1);
}

// A rate of 0 stands still however high the key.
constexpr uint8_t rate_index(int rate) { return rate == 0 ? 0 : 32 + 2 * rate; }

// In steps of 3 dB, but the last is 93 dB.
constexpr int16_t sustain_level(int steps) { return 32 * (steps == 15 ? 31 : steps); }

int set_operator_register(fm_channel& channel, fm_operator& op, int group, uint8_t value) {
    switch (group) {
        case kFmRegDetuneMultiple:
            op.detune = field(value, 4, 3);
            op.multiplier = std::max(2 * field(value, 0, 4), 1);
            channel.stale = true;
            return kFmHeard;
        case kFmRegTotalLevel: op.total_level = field(value, 0, 7) << 3; return kFmHeard;
        case kFmRegScaleAttack: {
            const uint8_t shift = 3 - field(value, 6, 2);
            if (shift != op.key_scale_shift) channel.stale = true;
            op.key_scale_shift = shift;
            op.rate[kFmAttack] = rate_index(field(value, 0, 5));
            return kFmHeard;
        }
        case kFmRegTremoloDecay:
            op.tremolo = value & kFmTremoloOn;
            op.rate[kFmDecay] = rate_index(field(value, 0, 5));
            return kFmHeard;
        case kFmRegSustainRate: op.rate[kFmSustain] = rate_index(field(value, 0, 5)); return kFmHeard;
        case kFmRegSustainRelease:
            op.sustain_level = sustain_level(field(value, 4, 4));
            op.rate[kFmRelease] = rate_index(2 * field(value, 0, 4) + 1);
            return kFmHeard;
        default: return kFmNotHeard;
    }
}

// The high bits of a pitch wait in a latch that the channels share. They enter the mirror here, where
// they take effect, so that it always holds the pitch that is sounding.
fm_pitch commit_pitch(int low_reg, uint8_t latch, uint8_t low) {
    FmChip.saved.mirror[low_reg + kFmPitchLowToHigh] = latch;
    return fm_pitch_for(latch << 8 | low);
}

int set_channel_register(fm_channel& channel, int reg, uint8_t value) {
    const bool part_one = reg < kFmPartTwo;
    switch (reg & 0xfc) {
        case kFmRegPitchLow:
            channel.pitch = commit_pitch(reg, FmChip.pitch_latch, value);
            channel.stale = true;
            return kFmHeard;
        case kFmRegSpecialPitchLow:
            if (part_one) {
                FmChip.special_pitch[reg - kFmRegSpecialPitchLow] =
                    commit_pitch(reg, FmChip.special_pitch_latch, value);
                FmChip.channel[kFmSpecialChannel].stale = true;
            }
            return kFmHeard;
        case kFmRegFeedbackAlgorithm: {
            const int feedback = field(value, 3, 3);
            channel.feedback_gain = feedback == 0 ? 0 : 1 << (feedback + 6);
            channel.algorithm = field(value, 0, 3);
            return kFmHeard;
        }
        case kFmRegPanLfoDepth:
            channel.left = value & kFmPanLeft;
            channel.right = value & kFmPanRight;
            channel.am_shift = kAmShifts[field(value, 4, 2)];
            channel.pm_depth = field(value, 0, 3);
            return kFmHeard;
        default: return kFmNotHeard;
    }
}

// Null for a register that is not the high half of a pitch.
uint8_t* pitch_latch_behind(int reg) {
    switch (reg & ~3) {
        case kFmRegPitchHigh:
        case kFmRegPitchHigh + kFmPartTwo: return &FmChip.pitch_latch;
        case kFmRegSpecialPitchHigh: return &FmChip.special_pitch_latch;
        default: return nullptr;
    }
}

}  // namespace

int FmSetReg(int reg, uint8_t value) {
    const int channel_in_part = reg & 3;
    const bool names_channel = channel_in_part < kFmChannelsPerPart;
    if (uint8_t* latch = pitch_latch_behind(reg); latch && names_channel) {
        *latch = value & kPitchHighBits;
        return kFmNotHeard;
    }

    FmChip.saved.mirror[reg] = value;
    if (!names_channel) return kFmNotHeard;

    fm_channel& channel = FmChip.channel[channel_in_part + (reg >= kFmPartTwo ? kFmChannelsPerPart : 0)];
    const int group = reg & 0xf0;
    if (group >= kFmRegPitchLow) return set_channel_register(channel, reg, value);
    return set_operator_register(channel, channel.op[field(reg, 2, 2)], group, value);
}
