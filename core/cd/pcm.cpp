/*
 * Keeps the sound chip's registers and mixes its channels into the output buffer. Register writes
 * go to the channel last selected through the control register, and VexaPcmUpdate then steps each
 * enabled channel through the chip's RAM. VexaPcmSetRate has to come first: while g_rate is 0, the
 * addresses stand still.
 */
#include "core/cd/pcm.h"

#include <algorithm>

#include "core/log.h"

uint32_t g_rate;

namespace {

constexpr double kChipRate = 32563.2;
constexpr int kRateFractionBits = 14;

constexpr uint32_t kRegControl = 7;  // the registers below it are the selected channel's first bytes
constexpr uint32_t kRegChannelsOff = 8;
constexpr uint8_t kSelectsChannel = 0x40;

constexpr uint32_t kAddressMask = (kPcmRamSize << kPcmFractionBits) - 1;
constexpr uint8_t kLoopByte = 0xff;

void write_control(pcm_state& pcm, uint8_t value) {
    if (value & kSelectsChannel) {
        // 0xc3 selects channel 3, while 0x85 selects bank 5; the whole byte is kept as well, for
        // its sounding bit.
        pcm.channel = value % kPcmChannels;
    } else {
        pcm.bank = value % (kPcmRamSize / kPcmBankSize);
    }
    pcm.control = value;
}

// A silent channel waits at its start address.
void switch_channels(pcm_state& pcm, uint8_t on) {
    // Tests the old mask, so it must run before the new one is stored: a channel being switched on
    // starts from `start`, and one already playing keeps its place. A start of 0x12 is byte
    // 0x1200.
    for (int i = 0; i < kPcmChannels; ++i) {
        if (!(pcm.channel_on >> i & 1)) pcm.ch[i].addr = pcm.ch[i].start << (8 + kPcmFractionBits);
    }
    pcm.channel_on = on;
}

// Samples are sign and magnitude.
int sample_value(uint8_t sample) { return sample & 0x80 ? 0x80 - sample : sample; }

// Finds a loop byte that a large step jumped over. Both ends are left out, since the mixer tests
// those itself; after a wrap `to` is below `from` and nothing is searched.
bool loop_byte_between(const uint8_t* ram, uint32_t from, uint32_t to) {
    for (uint32_t at = from + 1; at < to; ++at) {
        if (ram[at] == kLoopByte) return true;
    }
    return false;
}

template <bool Stereo>
void mix_channel(pcm_channel& channel, int32_t* mix, int length) {
    const uint8_t* ram = mcd().pcm_ram;
    const int right = (channel.pan >> 4) * channel.env >> 6;
    const int left_alone = (channel.pan & 0xf) * channel.env >> 6;
    const int left = Stereo ? left_alone : std::max(left_alone, right);
    // At 44100 Hz g_rate is 12098, so a step of 0x800, one byte per chip sample, becomes 1512,
    // about 0.74 bytes per output sample.
    const uint32_t step = channel.step * g_rate >> kRateFractionBits;
    const uint32_t loop = channel.loop_start << kPcmFractionBits;

    uint32_t address = channel.addr & kAddressMask;
    for (; length > 0; --length) {
        if (ram[address >> kPcmFractionBits] == kLoopByte) {
            address = loop;
            // A loop that starts on a loop byte has nothing to play, so the channel adds nothing
            // more to this buffer.
            if (ram[address >> kPcmFractionBits] == kLoopByte) break;
        }
        const uint32_t position = address >> kPcmFractionBits;
        const int value = sample_value(ram[position]);
        *mix++ += value * left;
        if (Stereo) *mix++ += value * right;

        address = (address + step) & kAddressMask;
        if (loop_byte_between(ram, position, address >> kPcmFractionBits)) address = loop;
    }
    channel.addr = ram[address >> kPcmFractionBits] == kLoopByte ? loop : address;
}

}  // namespace

void VexaPcmSetRate(int rate) {
    const auto exact = static_cast<float>(kChipRate / rate * (1 << kRateFractionBits));
    g_rate = static_cast<uint32_t>(exact);
    if (exact - static_cast<float>(g_rate) >= 0.5F) ++g_rate;
    CORE_LOG("g_rate: %f %08x\n\n", exact, g_rate);
}

void VexaPcmWrite(uint32_t reg, uint8_t value) {
    pcm_state& pcm = mcd().pcm;
    if (reg < kRegControl) {
        // Registers 0 to 6 are the first seven bytes of pcm_channel, so the order of its fields
        // must not change.
        reinterpret_cast<uint8_t*>(&pcm.ch[pcm.channel % kPcmChannels])[reg] = value;
    } else if (reg == kRegControl) {
        write_control(pcm, value);
    } else if (reg == kRegChannelsOff) {
        switch_channels(pcm, ~value);
    }
}

void VexaPcmUpdate(int32_t* mix, int length, int stereo) {
    pcm_state& pcm = mcd().pcm;
    const auto mix_one = stereo ? mix_channel<true> : mix_channel<false>;
    for (int i = 0; i < kPcmChannels; ++i) {
        if (pcm.channel_on >> i & 1) mix_one(pcm.ch[i], mix, length);
    }
}
