/*
 * Tests the layer that joins the chips: mixing, the split of a frame into lines and samples, the
 * choice of rate, the DAC and the CD's PCM. Most tests play through the rig, while some call the
 * line and render steps directly to see which slots each fills. A frame's DAC samples are written
 * line by line, and rendering then adds the other chips on top. Settings live in globals, so a
 * change of rate or hardware takes effect through VexaSoundSetupRate.
 */
#include "core/sound/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "core/cd/pcm.h"
#include "core/clock.h"
#include "core/sound/fm.h"
#include "core/sound/mixer.h"
#include "core/sound/psg.h"
#include "tests/core/sound/sound_rig.h"

namespace {

// The DAC rests at 0x80 and a step is worth 64: 0xff gives 8128 and 0 gives -8192.
void start_dac(int value) {
    fm_write(0x2b, 0x80);
    fm_write(0x2a, value);
}

TEST(Mixers, SaturateAndSpreadTheLeftSlotToBothSides) {
    const int32_t mix[] = {5000, -5000, 10, -20, 70000, -70000};
    // The third and fourth slots land exactly on the limits without being clipped, and the last
    // two lie beyond the count of 4.
    Samples mono = {30000, -30000, 32757, -32748, 5, 5};
    MixOutMono(mono.data(), mix, 4);
    EXPECT_EQ(mono, (Samples{32767, -32768, 32767, -32768, 5, 5}));

    Samples stereo = {30000, 1, 1000, 777, 0, 0};
    MixOutStereo(stereo.data(), mix, 3);
    // Only the old left slot counts: 30000 gives 35000, limited to 32767, on the left and 25000 on
    // the right, while the old 1 and 777 are dropped. The count is in pairs.
    EXPECT_EQ(stereo, (Samples{32767, 25000, 1010, 980, 32767, -32768}));
}

TEST(SoundTiming, ASecondOfFramesYieldsTheRate) {
    for (const int rate : kRates) {
        for (const bool pal : {false, true}) {
            start_sound(rate, pal);
            // 22050 Hz needs 367.5 samples a frame, so frame lengths have to alternate to meet the
            // rate over a second.
            EXPECT_NEAR(play(frames_per_second()).size(), rate, 1);
        }
    }
}

TEST(SoundTiming, ASplitFrameSoundsLikeAWholeOne) {
    // The voice uses white noise, feedback, tremolo, a decay and one-sided panning, so that any
    // state lost between two render calls changes the sound.
    const auto start = [] {
        start_sound(22050, false, kStereo);
        psg_tone(0, 0x55);
        psg_write({0xe4, 0xf2});
        fm_organ(1, 4, 1000);
        fm_write(0x22, 0x0e);
        fm_write_channel(1, 0xb0, 0x2c);
        fm_write_channel(1, 0xb4, 0x70);
        fm_write_operator(1, 2, 0x60, 0x90);
        fm_write_operator(1, 2, 0x80, 0x8f);
        fm_keys(1, 15);
    };
    start();
    const Samples whole = play(4);

    start();
    Samples split;
    for (int frame = 0; frame < 4; ++frame) {
        int done = VexaSoundRender(0, 183);
        done += VexaSoundRender(done, 184);
        // Both calls ask for 367 samples together, yet every second frame returns 368: the render
        // that completes the frame adds the spare one.
        EXPECT_EQ(done, 367 + frame % 2);
        split.insert(split.end(), VexaSoundBuffer, VexaSoundBuffer + 2 * done);
        VexaSoundClear();
    }
    EXPECT_EQ(split, whole);
}

TEST(Dac, EachLineFillsItsOwnSamples) {
    const struct {
        int rate, pal, line, first, count;
    } cases[] = {
        {22050, 0, 225, 0, 2}, {22050, 0, 226, 2, 1},  {22050, 0, 93, 183, 1},  {22050, 0, 224, 366, 2},
        {11025, 0, 225, 0, 1}, {11025, 0, 226, 1, 1},  {11025, 0, 229, 3, 0},   {11025, 0, 224, 183, 1},
        {44100, 1, 225, 0, 3}, {44100, 1, 68, 439, 3}, {44100, 1, 224, 880, 2}, {16000, 0, 93, 132, 2},
    };
    for (const auto& c : cases) {
        start_sound(c.rate, c.pal);
        // The whole buffer is compared, so what earlier tests left in it has to go first.
        std::fill_n(VexaSoundBuffer, kSoundBufferSamples, 0);
        start_dac(0xff);
        VexaSoundLine(c.line);
        Samples expected(kSoundBufferSamples);
        std::fill_n(expected.begin() + c.first, c.count, 8128);
        EXPECT_EQ(Samples(VexaSoundBuffer, VexaSoundBuffer + kSoundBufferSamples), expected)
            << c.rate << " line " << c.line;
    }
}

TEST(Dac, StreamedWaveIsHeardOnBothSides) {
    start_sound(22050, false, kStereo);
    int lines = 0;
    // The value flips every 20 lines, a wave of 40 lines or 393 Hz. The count runs on across
    // frames, so a gap or repeat at a frame's edge would spoil the pitch.
    const Samples heard = play(10, [&](int) { start_dac(lines++ / 20 % 2 ? 0xc0 : 0x40); });
    EXPECT_PITCH(left_side(heard), 262 * 60 / 40.0);
    EXPECT_EQ(peak_of(heard), 4096);
    EXPECT_EQ(left_side(heard), right_side(heard));
}

TEST(SoundSetup, DacCoversEverySampleAndStaysInTheBufferAtAnyRate) {
    // Goes one by one just below 44100, where the buffer is fullest, then in steps of 577 to meet
    // rates that do not divide evenly into frames.
    for (int rate = 44100; rate >= 8000; rate -= rate > 44090 ? 1 : 577) {
        for (const bool pal : {false, true}) {
            start_sound(rate, pal, kStereo);
            start_dac(0);
            const Samples heard = play(3);
            // A sample that no line had filled would stand out as something other than -8192.
            ASSERT_EQ(heard, Samples(heard.size(), -8192)) << rate;
        }
    }
}

TEST(SoundSetup, ReplacesARateItCannotServe) {
    for (const int rate : {0, -1, 7999, 44101, 96000, INT32_MIN, INT32_MAX}) {
        start_sound(rate);
        ASSERT_EQ(VexaSampleRate, 22050);
        psg_tone(0, 0xfe);
        EXPECT_PITCH(play(5), psg_pitch(0xfe));
    }
}

TEST(SoundSetup, KeepsHeldNotesInTuneAcrossAChangeOfRateOnlyIfAsked) {
    for (const bool fm : {false, true}) {
        start_sound(11025);
        if (fm) {
            fm_organ(4, 4, 1000);
            fm_keys(4, key_of(2));
        } else {
            psg_tone(0, 0xfe);
        }
        play(1);
        VexaSampleRate = 44100;
        // With 1 the chips keep their registers and only the steps derived from the rate are
        // worked out again. With 0, further down, the notes are gone.
        VexaSoundSetupRate(1);
        EXPECT_PITCH(play(10), fm ? fm_pitch_hz(4, 1000) : psg_pitch(0xfe));
        VexaSoundSetupRate(0);
        EXPECT_EQ(peak_of(play(1)), 0);
    }
}

TEST(Sound, ChipsThatAreSwitchedOffAreNotHeard) {
    start_sound();
    psg_tone(0, 0xfe);
    fm_organ(0, 4, 1000);
    fm_keys(0, 15);
    start_dac(0);
    play(1);
    // The chips keep their notes and the DAC its value, so only the cleared options can account
    // for the silence.
    VexaOptions = 0;
    EXPECT_EQ(peak_of(play(1)), 0);
}

TEST(Sound, SegaCdNeedsStereoAtOneOfThreeRatesAndAddsItsPcm) {
    start_sound(16000);
    const auto cd = std::make_unique<mcd_state>();
    // With the CD hardware set, the ROM pointer is taken to lead to the CD's state.
    Vexa.rom = reinterpret_cast<uint8_t*>(cd.get());
    VexaHardware = kHardwareCd;
    VexaSoundSetupRate(1);
    EXPECT_EQ(VexaSampleRate, 22050);
    EXPECT_EQ(VexaOptions, kStereo);

    // A square wave of 64 samples, at the chip's own rate, on the left.
    for (int i = 0; i < 0x4000; ++i) cd->pcm_ram[i] = i & 32 ? 0x40 : 0xc0;
    cd->pcm.control = kPcmSounding;
    cd->pcm.channel_on = 1;
    cd->pcm.ch[0].env = 0xff;
    cd->pcm.ch[0].pan = 0x0f;
    cd->pcm.ch[0].step = 1 << kPcmFractionBits;
    // The PCM chip is already sounding, but its option is still off.
    EXPECT_EQ(peak_of(play(1)), 0);
    VexaOptions |= kOptionCdPcm;
    const Samples heard = play(10);
    EXPECT_PITCH(left_side(heard), 32563.2 / 64);
    EXPECT_EQ(peak_of(right_side(heard)), 0);

    VexaHardware = 0;
    // The state is freed when the test ends, so the global pointer must not outlive it.
    Vexa.rom = nullptr;
}

// It is the sanitizers that judge this one.
TEST(Sound, RendersRandomSavedBlocksAndRandomWrites) {
    std::mt19937 random(1);
    const auto scramble = [&](void* block, int size) {
        // Without std::ref the generator would be copied, and each block would get the same bytes.
        std::generate_n(static_cast<uint8_t*>(block), size, std::ref(random));
    };
    for (int round = 0; round < 40; ++round) {
        // Five rates against four mixes of region and stereo make 20 combinations, so 40 rounds
        // meet each one twice.
        start_sound(kRates[round % 5], round & 1, round & 2 ? kStereo : kMono);
        scramble(PsgSaveArea, kPsgSaveSize);
        scramble(FmRegs(), kFmRegsSize);
        // Builds the chip's working state from the scrambled registers, as loading a saved state
        // would.
        FmRestoreRegs();
        const Samples heard = play(10, [&](int line) {
            FmWrite(random() % 4, random());
            // Keys are written on purpose, because random writes alone would seldom hit the key
            // register.
            if (line % 32 == 0) fm_write(0x28, random() % 256);
            if (line % 64 == 0) PsgWrite(random());
        });
        EXPECT_GT(level_of(heard), 0);
    }
}

}  // namespace
