// Each output sample is the average of the channels' levels over its length. Times are counted in
// 1/65536 of a sample.
#include "core/sound/psg.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kChannels = 4;
constexpr int kNoise = 3;
constexpr int kNoiseLeader = 2;  // the tone channel whose pitch the noise can follow

constexpr uint8_t kLatchByte = 0x80;
constexpr int kRegisters = 8;  // two to a channel: its pitch, then its attenuation
constexpr int kNoiseControl = 2 * kNoise;
constexpr int32_t kLowNibble = 0xf;
constexpr int32_t kLongestTone = 0x3ff;
constexpr int32_t kMuted = 15;

constexpr int32_t kNoisePitch = 0x3;
constexpr int32_t kNoiseFollowsTone = 0x3;
constexpr int32_t kNoiseWhite = 0x4;
constexpr uint32_t kWhiteFeedback = 0x14002;
constexpr uint32_t kPeriodicFeedback = 0x8000;
constexpr uint32_t kNoiseSeed = 0xf35;

// By attenuation, in steps of 2 dB.
constexpr int32_t kLevels[16] = {6143, 4879, 3875, 3078, 2445, 1942, 1543, 1225,
                                 973,  773,  614,  487,  387,  307,  244,  0};
// Leaves room in 16 bits for the DAC.
constexpr int32_t kLoudestSum = 0x47ff;

constexpr int kSampleBits = 16;
constexpr int32_t kSample = 1 << kSampleBits;
constexpr int kBlockSamples = 384;

// Stored in savestates as it lies in memory.
struct psg_saved {
    int32_t reg[kRegisters];
    int32_t latched;
    int32_t level[kChannels];
    uint32_t noise_shifter;
    uint32_t noise_feedback;
    int32_t half_period[kChannels];
    int32_t count[kChannels];  // time left to the next toggle or shift
    int32_t output[kChannels];
    int32_t spare;
};
static_assert(sizeof(psg_saved) == kPsgSaveSize);
static_assert(offsetof(psg_saved, noise_shifter) == 0x34);
static_assert(offsetof(psg_saved, count) == 0x4c);

struct psg_state {
    int32_t step = 1;  // the length of 16 chip clocks; never 0
    psg_saved saved{};
};

psg_state PsgChip;

int32_t tone_half_period(int channel) {
    return std::max(PsgChip.saved.reg[2 * channel] & kLongestTone, 1) * PsgChip.step;
}

int32_t noise_half_period() {
    const int32_t pitch = PsgChip.saved.reg[kNoiseControl] & kNoisePitch;
    return pitch == kNoiseFollowsTone ? 2 * tone_half_period(kNoiseLeader) : PsgChip.step << (5 + pitch);
}

int32_t channel_level(int channel) { return kLevels[PsgChip.saved.reg[2 * channel + 1] & kLowNibble]; }

void restart_noise() {
    psg_saved& psg = PsgChip.saved;
    psg.noise_feedback = psg.reg[kNoiseControl] & kNoiseWhite ? kWhiteFeedback : kPeriodicFeedback;
    psg.half_period[kNoise] = noise_half_period();
    psg.output[kNoise] = 1;
    psg.noise_shifter = kNoiseSeed;
}

void retune(int channel) {
    psg_saved& psg = PsgChip.saved;
    psg.half_period[channel] = tone_half_period(channel);
    if (channel == kNoiseLeader && (psg.reg[kNoiseControl] & kNoisePitch) == kNoiseFollowsTone) {
        psg.half_period[kNoise] = noise_half_period();
    }
}

// The saved part may have been loaded from a damaged file, or have been computed for another output
// rate. So what the registers determine is taken from them, and the rest is held in range.
void follow_registers() {
    psg_saved& psg = PsgChip.saved;
    const int32_t longest_count = 2 * kLongestTone * PsgChip.step;
    for (int channel = 0; channel < kChannels; ++channel) {
        psg.level[channel] = channel_level(channel);
        psg.count[channel] = std::clamp(psg.count[channel], 1, longest_count);
        psg.output[channel] &= 1;
    }
    for (int channel = 0; channel < kNoise; ++channel) psg.half_period[channel] = tone_half_period(channel);

    const bool noise_as_reset = psg.half_period[kNoise] == PsgChip.step;
    if (!noise_as_reset) psg.half_period[kNoise] = noise_half_period();
}

// One channel while it is being rendered.
struct Wave {
    int32_t half_period;
    int32_t count;
    int32_t output;
    uint32_t shifter;
    uint32_t feedback;

    // Runs through one sample in which the count runs out; returns how long the output was high.
    template <bool Noise>
    int32_t cross_sample() {
        int32_t high = 0;
        int32_t left = kSample;
        do {
            high += count & -output;
            left -= count;
            count = half_period;
            if constexpr (Noise) {
                shifter = (shifter & 1 ? shifter ^ feedback : shifter) >> 1;
                output = shifter & 1;
            } else {
                output ^= 1;
                for (; left >= 2 * half_period; left -= 2 * half_period) high += half_period;
            }
        } while (count <= left);
        count -= left;
        return high + (left & -output);
    }
};

// Most samples equal the one before, so a channel records only how each differs from it.
template <bool Noise>
void add_changes(int channel, int32_t* changes, int samples) {
    psg_saved& psg = PsgChip.saved;
    const int32_t level = psg.level[channel];
    if (level == 0) return;

    Wave wave{psg.half_period[channel], psg.count[channel], psg.output[channel], psg.noise_shifter,
              psg.noise_feedback};
    int32_t steady = wave.output * level * kSample;
    changes[0] += steady;
    while (wave.count <= samples * kSample) {
        const int unchanged = (wave.count - 1) >> kSampleBits;
        wave.count -= unchanged * kSample;
        changes += unchanged;
        samples -= unchanged + 1;

        const int32_t crossing = level * wave.cross_sample<Noise>();
        *changes++ += crossing - steady;
        steady = level * kSample & -wave.output;
        *changes += steady - crossing;
    }
    psg.count[channel] = wave.count - samples * kSample;
    psg.output[channel] = wave.output;
    if constexpr (Noise) psg.noise_shifter = wave.shifter;
}

void render_block(int16_t* out, int samples, int stride) {
    int32_t changes[kBlockSamples + 1];
    std::fill_n(changes, samples + 1, 0);
    for (int channel = 0; channel < kNoise; ++channel) add_changes<false>(channel, changes, samples);
    add_changes<true>(kNoise, changes, samples);

    int32_t sum = 0;
    for (int i = 0; i < samples; ++i, out += stride) {
        sum += changes[i];
        *out += std::min(sum >> kSampleBits, kLoudestSum);
    }
}

// A muted channel counts down, but waits short of its toggle.
void run_muted_channels(int samples) {
    psg_saved& psg = PsgChip.saved;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (psg.level[channel] == 0 && psg.count[channel] > samples * kSample) {
            psg.count[channel] -= samples * kSample;
        }
    }
}

}  // namespace

void* const PsgSaveArea = &PsgChip.saved;

int PsgInit(int clock, int rate) {
    PsgChip.step = std::max(static_cast<int32_t>(rate * (16.0 * kSample) / clock), 1);

    psg_saved& psg = PsgChip.saved;
    for (int channel = 0; channel < kChannels; ++channel) {
        psg.reg[2 * channel] = 0;
        psg.reg[2 * channel + 1] = kMuted;
        psg.level[channel] = 0;
        psg.half_period[channel] = PsgChip.step;
        psg.count[channel] = PsgChip.step;
        psg.output[channel] = channel == kNoise;
    }
    psg.latched = 0;
    psg.noise_shifter = kNoiseSeed;
    return 0;
}

void PsgWrite(uint8_t value) {
    psg_saved& psg = PsgChip.saved;
    if (value & kLatchByte) psg.latched = (value >> 4) % kRegisters;
    if (psg.latched < 0 || psg.latched >= kRegisters) return;

    const int channel = psg.latched / 2;
    const bool attenuation = psg.latched & 1;
    const bool tone = !attenuation && channel != kNoise;
    int32_t& reg = psg.reg[psg.latched];
    if (tone && !(value & kLatchByte)) {
        reg = (value << 4 | (reg & kLowNibble)) & kLongestTone;
    } else {
        reg = (reg & kLongestTone & ~kLowNibble) | (value & kLowNibble);
    }

    if (attenuation) {
        psg.level[channel] = channel_level(channel);
    } else if (tone) {
        retune(channel);
    } else {
        restart_noise();
    }
}

void PsgUpdate(int16_t* out, int count, int stereo) {
    follow_registers();
    run_muted_channels(count);

    const int32_t* level = PsgChip.saved.level;
    if ((level[0] | level[1] | level[2] | level[3]) == 0) return;  // muted channels add nothing

    const int stride = stereo ? 2 : 1;
    for (int done = 0; done < count; done += kBlockSamples) {
        render_block(out + done * stride, std::min(count - done, kBlockSamples), stride);
    }
}
