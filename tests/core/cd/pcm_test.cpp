/*
 * Plays short samples from PCM RAM and compares the mixed output value by value. prepare() selects
 * a channel and fills its registers; the test then writes register 8, where a 0 bit turns a
 * channel on, and mix() returns what VexaPcmUpdate() produces. The constructor sets one chip
 * sample per output sample, so a step of 0x800 moves on by one byte each time.
 */
#include "core/cd/pcm.h"

#include <algorithm>
#include <vector>

#include "core/sound/sound.h"
#include "tests/core/cd/cd_console.h"

namespace {

using Samples = std::vector<int32_t>;

struct Pcm : CdConsole {
    Pcm() { g_rate = 1 << 14; }

    static void set(int reg, uint8_t value) { VexaCdSubWrite8(0xff0001 + 2 * reg, value); }

    // The sample starts at 0x100. The volume is 1 unless `env` and `pan` say otherwise.
    void prepare(int channel, const Bytes& sample, uint16_t step, uint16_t loop, uint8_t env = 64,
                 uint8_t pan = 1) {
        std::copy(sample.begin(), sample.end(), &cd.pcm_ram[0x100]);
        set(7, 0xc0 | channel);
        // The volume of a side is env times its four bits of pan, divided by 64, so the defaults
        // of 64 and 1 leave a sample as it is. The last register is the high byte of the start
        // address.
        const int registers[] = {env, pan, step, step >> 8, loop, loop >> 8, 1};
        for (int reg = 0; reg < 7; ++reg) set(reg, registers[reg]);
    }

    static Samples mix(int length, int stereo = 0) {
        Samples out(length << stereo);
        VexaPcmUpdate(out.data(), length, stereo);
        return out;
    }
};

TEST_F(Pcm, ScalesItsRateToTheOutputs) {
    for (const auto& [rate, expected] : {std::pair{11025, 48391}, {22050, 24196}, {44100, 12098}}) {
        VexaPcmSetRate(rate);
        EXPECT_EQ(g_rate, expected);
    }
}

TEST_F(Pcm, StepsAndLoops) {
    // Step 0x1400 moves 2.5 bytes at a time and jumps over the 0xff at index 4, yet must still
    // loop to 0x101. A loop address that points at the 0xff itself gives silence.
    const struct {
        Bytes sample;
        uint16_t step, loop;
        Samples expected;
    } cases[] = {
        {{0x05, 0x85, 0x80, 0x7f, 0xfe, 0xff}, 0x800, 0x101, {5, -5, 0, 127, -126, -5}},
        {{1, 2, 0xff}, 0x400, 0x100, {1, 1, 2, 2, 1, 1}},
        {{1, 2, 3, 4, 0xff, 6, 7}, 0x1400, 0x101, {1, 3, 2, 4, 2, 4}},
        {{1, 2, 0xff}, 0x800, 0x102, {1, 2, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        set(8, 0xff);
        prepare(3, c.sample, c.step, c.loop);
        set(8, 0xf7);
        EXPECT_EQ(mix(6), c.expected);
    }
}

TEST_F(Pcm, AddsChannelsByVolumeAndPan) {
    prepare(0, {2}, 0, 0, 0xff, 0x3f);
    prepare(7, {2}, 0, 0, 0x40, 0x21);
    set(8, 0x7e);
    EXPECT_EQ(mix(1, 1), (Samples{2 * (59 + 1), 2 * (11 + 2)}));
    // Mono takes the louder side of each channel: 59 out of 59 and 11, and 2 out of 1 and 2.
    EXPECT_EQ(mix(1, 0), (Samples{2 * (59 + 2)}));
}

TEST_F(Pcm, OnlyASilentChannelGoesBackToItsStart) {
    prepare(0, {1, 2, 3, 0xff}, 0x800, 0x102);
    set(8, 0xfe);
    mix(1);
    set(8, 0xfc);
    set(7, 0x8c);
    EXPECT_EQ(cd.pcm.channel, 0);
    EXPECT_EQ(mix(2), (Samples{2, 3}));
    EXPECT_EQ(VexaCdSubRead16(0xff0020), 0x102);
    set(8, 0xff);
    set(8, 0xfe);
    EXPECT_EQ(mix(1), Samples{1});
}

TEST_F(Pcm, BoundsTheChannelBankAndAddressFromASavestate) {
    // Only the low bits may count: 0xfa & 7 selects channel 2, and 0xfa & 15 selects bank 0xa,
    // which puts the write below at 0xa000.
    cd.pcm.channel = cd.pcm.bank = 0xfa;
    set(0, 64);
    set(1, 1);
    set(3, 8);
    VexaCdSubWrite8(0xff2001, 0x33);
    EXPECT_EQ(cd.pcm_ram[0xa000], 0x33);

    cd.pcm_ram[0xffff] = 4;
    cd.pcm_ram[0] = 5;
    cd.pcm.channel_on = 1 << 2;
    cd.pcm.ch[2].addr = 0xffffffff;
    EXPECT_EQ(mix(2), (Samples{4, 5}));
}

TEST_F(Pcm, IsHeardOnceAFrameWithItsOptionOn) {
    alignas(4) static int16_t output[kSoundBufferSamples];
    static Samples heard;
    heard.clear();
    VexaSoundBuffer = output;
    // Takes the last left value and the first right one, so both ends of the frame's buffer are
    // looked at.
    VexaSoundHook = [](int samples) { heard.insert(heard.end(), {output[2 * samples - 2], output[1]}); };
    VexaSoundSetupRate(0);
    prepare(0, {100}, 0, 0, 0xff, 0x3f);
    set(8, 0xfe);
    run_frames(1);
    VexaOptions |= kOptionCdPcm;
    run_frames(1);
    EXPECT_EQ(heard, (Samples{0, 0, 5900, 1100}));
}

}  // namespace
