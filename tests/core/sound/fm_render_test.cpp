/*
 * Plays FM voices frame by frame and compares what is heard with plain formulas: pitch from block
 * and F-number, loudness from attenuation, timing from the chip's tick rate. A typical test calls
 * start_sound, lays down a voice with fm_organ, overwrites the registers under test, keys
 * operators on and measures the samples that play returns. The order matters, because fm_organ
 * itself writes multiples, attack, release and algorithm and would undo earlier settings of them.
 * Chip state is global, so cases that play sound start it afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/sound/fm.h"
#include "core/sound/fm_tables.h"
#include "core/sound/sound.h"
#include "tests/core/sound/sound_rig.h"

namespace {

constexpr double kChipRate = 7670442.0 / 144;
// Envelopes advance once in three chip samples, about 17756 times a second at the NTSC clock.
constexpr double kTicksPerSecond = kChipRate / 3;

// 64 steps of attenuation halve the amplitude.
double amplitude(double attenuation) { return kFmFullScale * std::exp2(-attenuation / 64); }

// The loudness of a high note around a moment.
int peak_at(const Samples& heard, double seconds) {
    // Forty samples must span a whole period for the crest to be in view, which at 22050 Hz means
    // a note above about 550 Hz. The moment needs 20 samples on either side of it within the
    // recording.
    return peak_of(std::span(heard).subspan(static_cast<int>(seconds * VexaSampleRate) - 20, 40));
}

TEST(FmTables, OutputIsASineScaledByTheAttenuation) {
    start_sound();
    for (const int attenuation : {0, 64, 200}) {
        for (uint32_t step = 0; step < 1024; ++step) {
            // The table is sampled in the middle of its 1024 steps, hence the added half. The
            // tolerance joins a fixed rounding error to a quarter of a percent of the value: about
            // 22 at full scale, but under 4 at attenuation 200.
            const double exact = amplitude(attenuation) * std::sin((step + 0.5) * std::numbers::pi / 512);
            ASSERT_NEAR(fm_output(fm_gain_for(attenuation), step << 16), exact, 1.5 + std::abs(exact) / 400);
        }
    }
    // Gain is coarser than the attenuation scale: 1 still gives full scale at the crest, where the
    // formula would give about 8080.
    EXPECT_EQ(fm_output(fm_gain_for(1), 255 << 16), 8168);
    // The edge of silence: 832 is 13 halvings, and 8168 / 8192 is below 1, so even the crest
    // becomes 0. One step louder, a 1 survives close to the crest.
    EXPECT_EQ(fm_output(fm_gain_for(831), 222 << 16), 0);
    EXPECT_EQ(fm_output(fm_gain_for(831), 223 << 16), 1);
    EXPECT_EQ(fm_output(fm_gain_for(832), 255 << 16), 0);
    EXPECT_EQ(fm_vibrato_offset(0x3fff, 7, 7), 190);
    // Steps 7 and 24 mirror each other in a cycle of 32, since 24 is 31 - 7, so the offsets are
    // equal and opposite.
    EXPECT_EQ(fm_vibrato_offset(0x3fff, 7, 24), -190);
}

TEST(Fm, NotesHaveTheirPitchAtEveryRateAndRegion) {
    for (const int rate : kRates) {
        for (const bool pal : {false, true}) {
            for (int channel = 0; channel < 6; ++channel) {
                SCOPED_TRACE(testing::Message() << rate << " pal " << pal << " channel " << channel);
                // Block and F-number differ by channel, from about 102 Hz on channel 0 to 1382 Hz
                // on channel 5, so a note that reached the wrong channel would show. The highest
                // is still well below half of the lowest rate.
                const int block = 1 + channel;
                const int fnum = 2000 - 230 * channel;
                start_sound(rate, pal);
                fm_organ(channel, block, fnum);
                fm_keys(channel, key_of(1 + channel % 4));
                EXPECT_PITCH(play(8), fm_pitch_hz(block, fnum));
            }
        }
    }
}

TEST(Fm, MultiplierAndDetuneMoveThePitch) {
    const double detune = 9 * kChipRate / (1 << 20);  // DT 3 at key code 18
    const struct {
        int value;
        // The low digit is the multiple, with 0 meaning a half, and the high digit the detune,
        // where 7 is 3 downwards. Detune is added before the multiple applies: 0x72 gives 2 *
        // (440.1 - 0.46) = 879.3 Hz.
        double times, offset;
    } cases[] = {{0x00, 0.5, 0}, {0x03, 3, 0}, {0x31, 1, detune}, {0x72, 2, -detune}};
    for (const auto& c : cases) {
        start_sound();
        fm_organ(0, 4, 0x43b);
        fm_write(0x30, c.value);
        fm_keys(0, key_of(1));
        // Half a second of sound is needed to tell a detune of 0.46 Hz apart within 0.05 Hz.
        EXPECT_NEAR(pitch_of(play(30), 22050), c.times * (fm_pitch_hz(4, 0x43b) + c.offset), 0.05) << c.value;
    }
}

// Each algorithm against its diagram, worked out with real sines.
TEST(Fm, AlgorithmsAndFeedbackConnectTheOperators) {
    // Bit 0 stands for operator 1. In the first row operator 1 feeds 2, 2 feeds 3, 3 feeds 4 and
    // only 4 is heard, with operator 2 arriving late.
    const struct {
        int into2, into3, into4, out;  // a bit for each operator that feeds it
        int late;                      // those that reach operator 3 or 4 through the memory
    } diagrams[] = {
        {1, 2, 4, 8, 2},  {0, 3, 4, 8, 3},  {0, 2, 5, 8, 2},  {1, 0, 6, 8, 2},
        {1, 0, 4, 10, 0}, {1, 1, 1, 14, 0}, {1, 0, 0, 14, 0}, {0, 0, 0, 15, 0},
    };
    // Total level counts in units of 8 attenuation steps, so 28 is 224 and the amplitude about
    // 722. Four such outputs together stay far from the 16-bit limits, and one of them swings
    // another's phase by about a third of a cycle.
    constexpr int kTotalLevel = 28;
    for (int algorithm = 0; algorithm < 8; ++algorithm) {
        start_sound();
        fm_organ(0, 4, 1000);
        fm_write(0xb0, 6 << 3 | algorithm);
        for (int op = 1; op <= 4; ++op) {
            // Each operator gets its own multiple, so that a wrong connection changes the waveform
            // instead of passing for the right one.
            fm_write_operator(0, op, 0x30, op);
            fm_write_operator(0, op, 0x40, kTotalLevel);
        }
        fm_keys(0, 15);
        const Samples heard = play(1);

        const auto& diagram = diagrams[algorithm];
        using Outputs = std::array<double, 4>;
        const auto sum = [](const Outputs& outputs, int mask) {
            double total = 0;
            for (int i = 0; i < 4; ++i) total += mask >> i & 1 ? outputs[i] : 0;
            return total;
        };
        Outputs now{};
        double op1 = 0;
        // The first frame at 22050 Hz has 367 samples, so 300 stay inside the recording.
        for (int i = 0; i < 300; ++i) {
            const auto sine = [&](int op, double modulation) {
                // A modulation of 2048 shifts the phase by one whole cycle.
                const double cycles = i * op * fm_pitch_hz(4, 1000) / 22050 + modulation / 2048;
                return amplitude(8 * kTotalLevel) * std::sin(2 * std::numbers::pi * cycles);
            };
            const Outputs before = now;
            // Operator 1 is heard one sample late. Its new value is computed from the two before
            // it, now[0] and before[0], and kept in op1 until the next pass; using it at once
            // would shift everything it modulates.
            now[0] = op1;
            op1 = sine(1, (now[0] + before[0]) / 8);
            now[1] = sine(2, sum(now, diagram.into2));
            // Operator 3 runs ahead of the operators that feed it, so it takes their outputs from
            // the previous sample. For operator 4 the late mask makes that choice feeder by
            // feeder.
            now[2] = sine(3, sum(before, diagram.into3));
            now[3] =
                sine(4, sum(now, diagram.into4 & ~diagram.late) + sum(before, diagram.into4 & diagram.late));
            if (i < 20) continue;  // the envelopes open only at the first tick
            ASSERT_NEAR(heard[i], sum(now, diagram.out), 90) << "algorithm " << algorithm << " sample " << i;
        }
    }
}

// Follows one envelope through its phases by computing the attenuation due at chosen moments. Two
// output rates are used because the envelope must keep the chip's time, not that of the output.
TEST(FmEnvelope, DecaysToTheSustainLevelThenFadesAndIsReleased) {
    for (const int rate : {11025, 44100}) {
        SCOPED_TRACE(rate);
        start_sound(rate);
        fm_organ(0, 5, 0x300);  // key code 20, which adds 2 to each rate
        fm_write(0x40, 2);
        fm_write(0x60, 15);    // rate 32: half a step every 8 ticks
        fm_write(0x70, 9);     // rate 20: every 64
        fm_write(0x80, 0x45);  // down to 128; rate 24: every 32
        fm_keys(0, key_of(1));
        const Samples held = play(30);
        // Half a step every 8 ticks is 16 ticks a step, so the 128 steps take 2048 ticks, or 0.115
        // s.
        const double decay_time = 128 * 16 / kTicksPerSecond;
        const auto sustained = [&](double time) {
            // Total level 2 adds a constant 16. After the decay one step goes by every 128 ticks:
            // at 0.45 s the sum is 16 + 128 + 46 = 190.
            return 16 + 128 + (time - decay_time) * kTicksPerSecond / 128;
        };
        EXPECT_NEAR(peak_at(held, decay_time / 2) / amplitude(16 + 64), 1, 0.05);
        EXPECT_NEAR(peak_at(held, 0.45) / amplitude(sustained(0.45)), 1, 0.05);

        fm_keys(0, 0);
        // The key went up after 30 frames, at 0.5 s, so the fade goes on from the level reached
        // there, now at one step every 64 ticks.
        EXPECT_NEAR(peak_at(play(30), 0.25) / amplitude(sustained(0.5) + 0.25 * kTicksPerSecond / 64), 1,
                    0.05);
    }
}

TEST(FmEnvelope, AttackClosesInOnFullVolumeAtItsRate) {
    // A sixteenth of what is left goes at each step, and at least 1.
    int steps = 0;
    // Counts the steps from silence to an attenuation of 64, which is half amplitude: 1023, 959,
    // 899 and so on, 41 in all. At 128 ticks each that is 0.296 s.
    for (int level = 1023; level > 64; ++steps) level -= level / 16 + 1;

    const struct {
        int block, fnum, scale_and_rate, ticks_per_step;
    } cases[] = {
        {5, 0x300, 0x09, 128},  // rate 18 + 2
        {5, 0x300, 0xc2, 64},   // rate 4 + 20
        {0, 0x37f, 0x4c, 64},   // rate 24 + 0: a new key scale that adds the same as the old
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale_and_rate);
        start_sound();
        fm_organ(0, c.block, c.fnum);
        // Block 0 gives only 23 Hz, whose crests lie 44 ms apart, too far to time the half-way
        // point within 15 ms. Multiple 15 raises it to 341 Hz.
        if (c.block == 0) fm_write(0x30, 15);
        // One frame runs under the old key scale, so that the write below changes the rate of a
        // chip already in use.
        play(1);
        fm_write(0x50, c.scale_and_rate);
        fm_keys(0, key_of(1));
        const Samples heard = play(40);
        const auto half =
            std::find_if(heard.begin(), heard.end(), [](int s) { return s > kFmFullScale / 2; });
        EXPECT_NEAR((half - heard.begin()) / 22050.0, steps * c.ticks_per_step / kTicksPerSecond, 0.015);
        EXPECT_EQ(peak_of(heard), kFmFullScale);
    }
}

TEST(FmEnvelope, ClocksStopOnceEveryChannelHasDiedAway) {
    start_sound();
    fm_write(0x22, 0x08);
    fm_organ(3, 4, 1000);
    fm_keys(3, key_of(2) | key_of(3) | key_of(4));
    // Three sines keyed on together stay in phase, so their crests add up exactly.
    EXPECT_EQ(peak_of(play(5)), 3 * kFmFullScale);
    fm_keys(3, 0);
    play(1);
    // The counters are read after the frame in which the release ran out, then compared across a
    // silent one.
    const auto clocks = std::pair(FmChip.envelope_counter, FmChip.lfo_counter);
    EXPECT_EQ(peak_of(play(1)), 0);
    EXPECT_EQ(std::pair(FmChip.envelope_counter, FmChip.lfo_counter), clocks);
}

TEST(FmLfo, TremoloDipsByItsDepthHalfWayThroughACycle) {
    // At LFO speed 0 a step lasts 108 chip samples and a cycle has 128 steps, about 0.26 s.
    const double cycle = 108 * 128 / kChipRate;
    const struct {
        // Tremolo needs three things at once: the LFO running, a depth for the channel and the
        // enable bit of the operator. The last two cases each take one away.
        int lfo, ams, enable, dip;
    } cases[] = {{8, 0, 0x80, 0},   {8, 1, 0x80, 14}, {8, 2, 0x80, 62},
                 {8, 3, 0x80, 126}, {8, 3, 0, 0},     {0, 3, 0x80, 0}};
    for (const auto& c : cases) {
        start_sound();
        fm_organ(0, 5, 1000);
        fm_write(0x22, c.lfo);
        fm_write(0x60, c.enable);
        fm_write(0xb4, 0xc0 | c.ams << 4);
        fm_keys(0, key_of(1));
        const Samples heard = play(20);
        EXPECT_NEAR(peak_at(heard, cycle / 2) / amplitude(c.dip), 1, 0.03) << c.dip;
        EXPECT_NEAR(peak_at(heard, cycle) / amplitude(0), 1, 0.03) << c.dip;
    }
}

TEST(FmLfo, VibratoSwingsThePitchBothWaysWhileTheLfoRuns) {
    for (const int swing : {0, 48}) {
        start_sound();
        fm_organ(0, 5, 0x400);
        fm_write(0x22, swing ? 8 : 0);
        fm_write(0xb4, 0xc7);
        fm_keys(0, key_of(1));
        // Forty frames cover about two and a half LFO cycles, and a frame is short enough for its
        // pitch to come near the extremes.
        std::vector<double> pitches(40);
        for (double& pitch : pitches) pitch = pitch_of(play(1), 22050);
        // With the LFO off the depth of 7 stays set but swings nothing, so both extremes must
        // equal the plain note.
        EXPECT_NEAR(*std::min_element(pitches.begin(), pitches.end()), fm_pitch_hz(5, 0x400 - swing), 1);
        EXPECT_NEAR(*std::max_element(pitches.begin(), pitches.end()), fm_pitch_hz(5, 0x400 + swing), 1);
    }
}

TEST(Fm, PansInStereoOnly) {
    for (const int pan : {0x00, 0x40, 0x80, 0xc0}) {
        for (const uint32_t options : {kMono, kStereo}) {
            SCOPED_TRACE(testing::Message() << pan << " options " << options);
            start_sound(22050, false, options);
            fm_organ(4, 4, 1000);
            fm_write_channel(4, 0xb4, pan);
            fm_keys(4, key_of(4));
            const Samples heard = play(10);
            // Mono ignores the pan bits, so a channel with both of them clear is still heard.
            EXPECT_EQ(peak_of(left_side(heard)), options == kMono || pan & 0x80 ? kFmFullScale : 0);
            EXPECT_EQ(peak_of(right_side(heard)), options == kMono || pan & 0x40 ? kFmFullScale : 0);
        }
    }
}

TEST(Fm, DacSilencesChannelSixWhoseEnvelopesRunOn) {
    start_sound();
    fm_organ(5, 4, 1000);
    fm_write_operator(5, 4, 0x60, 28);
    // Sustain level 2 is an attenuation of 64, half volume. The fast decay reaches it in the frame
    // the DAC covers, so the final peak of half scale shows that the envelope did not wait.
    fm_write_operator(5, 4, 0x80, 0x2f);
    fm_write(0x2b, 0x80);  // until it is written, the DAC rests at 0
    fm_keys(5, key_of(4));
    EXPECT_EQ(peak_of(play(1)), 0);
    fm_write(0x2b, 0);
    const Samples heard = play(3);
    EXPECT_NEAR(heard[0], 0, 20);  // the phase stood still
    EXPECT_EQ(peak_of(heard), kFmFullScale / 2);
}

}  // namespace
