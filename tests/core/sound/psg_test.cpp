/*
 * Tests the PSG through its write port, through the sound it renders and through words of its save
 * area, which is read and altered by byte offset. Tone tests measure pitch or peak, while noise is
 * compared sample by sample with a model that follows the shift register bit by bit. The chip
 * remembers which register was addressed last, and several tests depend on that by sending a bare
 * data byte after a longer write. State outlives a test, so start_sound clears it before each run.
 */
#include "core/sound/psg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "core/sound/sound.h"
#include "tests/core/sound/sound_rig.h"

namespace {

// The offset counts bytes and must be a multiple of 4. The result is a reference, so tests can
// also plant values.
int32_t& saved_word(int offset) { return static_cast<int32_t*>(PsgSaveArea)[offset / 4]; }

// Starting from 0.0 makes the sum a double, which no recording can overflow. The samples must not
// be empty.
double mean_of(const Samples& samples) {
    return std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
}

TEST(Psg, TonesHaveTheirPitchAtEveryRateAndRegion) {
    // At the NTSC clock these give about 109, 440 and 1576 Hz, all below half of the lowest rate.
    const int periods[] = {0x3ff, 0xfe, 0x47};
    for (const int rate : kRates) {
        for (const bool pal : {false, true}) {
            for (int channel = 0; channel < 3; ++channel) {
                SCOPED_TRACE(testing::Message() << rate << " pal " << pal << " channel " << channel);
                start_sound(rate, pal);
                psg_tone(channel, periods[channel]);
                EXPECT_PITCH(play(10), psg_pitch(periods[channel]));
            }
        }
    }
}

TEST(Psg, AttenuatesByTwoDecibelsAStepAndMutesAtFifteen) {
    start_sound();
    psg_tone(1, 0x100);
    for (uint8_t attenuation = 0; attenuation < 15; ++attenuation) {
        PsgWrite(attenuation);  // a data byte, for the register still latched
        // Two decibels a step is a factor of 10^(-1/10), so 14 steps bring 6143 down to about 245.
        EXPECT_NEAR(peak_of(play(1)), 6143 * std::pow(10, -attenuation / 10.0), 1.5);
    }
    PsgWrite(15);
    const int32_t output = saved_word(0x60);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(peak_of(play(1)), 0);
        // A muted tone stands still: its word at 0x60 keeps the value it had when the mute was
        // written.
        EXPECT_EQ(saved_word(0x60), output);
    }
}

TEST(Psg, ToneTooHighToHearAveragesToHalfItsLevel) {
    start_sound();
    psg_tone(0, 0);
    const Samples heard = play(2);
    // Period 0 counts as 1. A half period is then 6459 / 65536 of a sample, so about ten of them
    // fall into each one and only their average is left.
    EXPECT_EQ(saved_word(0x3c), 6459);
    EXPECT_NEAR(mean_of(heard), 6143 / 2.0, 2);
    EXPECT_LT(level_of(heard), 100);
}

TEST(Psg, PeriodicNoiseCirculatesItsSeedThroughFifteenBits) {
    start_sound(44100);
    // 0xf0 sets the noise to full volume, 0xe2 chooses periodic noise at 2048 clocks a shift.
    psg_write({0xf0, 0xe2});
    play(1);
    // The seed has eight bits set.
    EXPECT_NEAR(mean_of(play(60)), 6143 * 8 / 15.0, 30);
}

// The noise channel as the chip works: a shift register seeded with 0xf35 takes in its feedback
// pattern whenever its low bit is set, then shifts right, and the channel plays the new low bit.
// Each sample is the level times the share of the sample for which that bit was 1.
Samples noise_as_described(uint32_t feedback, int64_t first_shift, int64_t half_period, int32_t level,
                           int count) {
    // Times are in 65536ths of a sample, matching the steps the tests derive.
    constexpr int64_t kSampleTime = 0x10000;
    uint32_t shifter = 0xf35;
    int output = 1;
    int64_t next_shift = first_shift;
    Samples samples;
    for (int64_t start = 0; samples.size() < static_cast<size_t>(count); start += kSampleTime) {
        const int64_t end = start + kSampleTime;
        int64_t high = 0, from = start;
        // Several shifts can fall within one sample, so time is added up piece by piece, each with
        // the bit that held during it. half_period must be above 0 or the loop would not end.
        for (; next_shift <= end; next_shift += half_period) {
            high += output * (next_shift - from);
            from = next_shift;
            // The feedback goes in before the shift. The odd seed 0xf35 becomes 0x8f35 >> 1 =
            // 0x479a with the periodic pattern, playing 0, and 0x14f37 >> 1 = 0xa79b with the
            // white one, playing 1.
            shifter = (shifter & 1 ? shifter ^ feedback : shifter) >> 1;
            output = shifter & 1;
        }
        high += output * (end - from);
        // A bit that is 1 for half the sample gives 3875 * 0x8000 >> 16 = 1937.
        samples.push_back(level * high >> 16);
    }
    return samples;
}

// How many samples from the start are alike.
size_t samples_alike(const Samples& heard, const Samples& expected) {
    // Equals the full length when nothing differs; otherwise it is the index of the first wrong
    // sample, which the failure message then shows.
    return std::mismatch(heard.begin(), heard.end(), expected.begin(), expected.end()).first - heard.begin();
}

TEST(Psg, NoiseShiftsAtEachRateInBothModes) {
    constexpr uint32_t kWhite = 0x14002, kPeriodic = 0x8000;
    constexpr int kLevel = 3875;  // attenuation 2
    constexpr int kCount = 3000;
    constexpr int kFrame = 367;  // the register carries over from one call to the next
    const struct {
        uint8_t control;
        int tone;              // of channel 2, which the noise follows at rate 3
        int clocks_per_shift;  // otherwise
    } cases[] = {
        {0xe0, 0, 512}, {0xe1, 0, 1024}, {0xe2, 0, 2048}, {0xe3, 0x40, 0}, {0xe3, 0, 0},
        {0xe4, 0, 512}, {0xe5, 0, 1024}, {0xe6, 0, 2048}, {0xe7, 0x40, 0}, {0xe7, 0, 0},
    };
    for (const auto& [rate, pal, clock] : {std::tuple{22050, false, 3579540}, {44100, true, 3546894}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << +c.control << " tone " << c.tone << std::dec << " at " << rate);
            start_sound(rate, pal);
            PsgWrite(c.control);
            // Tone 2 is muted, so that it sets the pace of the noise without being heard itself.
            if (c.clocks_per_shift == 0) psg_tone(2, c.tone, 15);
            PsgWrite(0xf2);

            // The fraction is dropped: 6459.2 becomes 6459 at 22050 Hz. A rounded or exact step
            // would drift away from the chip's over 3000 samples.
            const int64_t step = static_cast<int64_t>(rate * 1048576.0 / clock);  // 16 chip clocks
            // A shift every 512 clocks is 32 steps. At rate 3 it is twice tone 2's period, with
            // period 0 again counted as 1.
            const int64_t half_period =
                c.clocks_per_shift ? step * c.clocks_per_shift / 16 : 2 * step * std::max(c.tone, 1);
            Samples heard(kCount, 0);
            // PsgUpdate adds to what is there, so the buffer starts at zero. The last call is
            // shorter: 3000 - 8 * 367 = 64.
            for (int done = 0; done < kCount; done += kFrame)
                PsgUpdate(&heard[done], std::min(kFrame, kCount - done), 0);
            const uint32_t feedback = c.control & 4 ? kWhite : kPeriodic;
            // The reset leaves the noise a step from its first shift.
            EXPECT_EQ(samples_alike(heard, noise_as_described(feedback, step, half_period, kLevel, kCount)),
                      kCount);
        }
    }
}

TEST(Psg, NoiseFollowsItsControlAndToneTwo) {
    start_sound();
    psg_write({0xf0, 0xe5});
    EXPECT_EQ(saved_word(0x38), 0x14002);
    // 0xe5 shifts every 1024 clocks, 64 steps of 16, hence the shift by 6.
    EXPECT_EQ(saved_word(0x48), 6459 << 6);
    EXPECT_GT(level_of(play(10)), 2500);

    // A data byte reaches the noise control, still addressed since 0xe5. It selects periodic noise
    // at rate 3 and puts the seed back after ten frames of shifting.
    PsgWrite(0x03);
    EXPECT_EQ(saved_word(0x34), 0xf35);
    EXPECT_EQ(saved_word(0x38), 0x8000);
    psg_tone(2, 0x123, 15);
    // A new period for tone 2 changes the noise at once, with no second write to its control.
    EXPECT_EQ(saved_word(0x48), 2 * 0x123 * 6459);
}

TEST(Psg, AddsALimitedSumIntoTheLeftSlots) {
    start_sound();
    for (int channel = 0; channel < 3; ++channel) psg_tone(channel, 0x3ff);
    psg_write({0xe3, 0xf0});
    saved_word(0x58) = 100 << 16;  // the noise stays high

    Samples out(40, 1000);
    PsgUpdate(out.data(), 20, 1);
    // Slot 20 is the left side of sample 10, where all four channels are high. They would add 4 *
    // 6143 = 24572, but the sum is held at 18431.
    EXPECT_EQ(out[20], 1000 + 18431);
    EXPECT_EQ(right_side(out), Samples(20, 1000));
}

TEST(Psg, PlaysOnFromASavedPartWithAnyWordDamaged) {
    for (const int32_t damage : {0, -1, 8, INT32_MIN, INT32_MAX}) {
        for (int offset = 0; offset < kPsgSaveSize; offset += 4) {
            SCOPED_TRACE(testing::Message() << damage << " at " << offset);
            start_sound(8000);
            for (int channel = 0; channel < 3; ++channel) psg_tone(channel, 0x80);
            psg_write({0xe7, 0xf0});
            saved_word(offset) = damage;
            // A data byte goes wherever the possibly damaged state says, so the write path is
            // tried as well as the rendering.
            PsgWrite(0x00);
            const Samples heard = play(1);
            EXPECT_GE(*std::min_element(heard.begin(), heard.end()), 0);

            // Mutes the other tones and the noise, then retunes tone 0. The frame played next
            // gives the damage time to pass before the pitch is measured.
            psg_write({0xbf, 0xdf, 0xff});
            psg_tone(0, 0xfe);
            play(1);
            EXPECT_PITCH(play(3), psg_pitch(0xfe));
        }
    }
}

}  // namespace
