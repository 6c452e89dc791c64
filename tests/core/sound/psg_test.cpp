#include "core/sound/psg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/sound/sound.h"
#include "tests/core/sound/sound_rig.h"

namespace {

int32_t& saved_word(int offset) { return static_cast<int32_t*>(PsgSaveArea)[offset / 4]; }

double mean_of(const Samples& samples) {
    return std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
}

TEST(Psg, TonesHaveTheirPitchAtEveryRateAndRegion) {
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
        EXPECT_NEAR(peak_of(play(1)), 6143 * std::pow(10, -attenuation / 10.0), 1.5);
    }
    PsgWrite(15);
    const int32_t output = saved_word(0x60);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(peak_of(play(1)), 0);
        EXPECT_EQ(saved_word(0x60), output);
    }
}

TEST(Psg, ToneTooHighToHearAveragesToHalfItsLevel) {
    start_sound();
    psg_tone(0, 0);
    const Samples heard = play(2);
    EXPECT_EQ(saved_word(0x3c), 6459);
    EXPECT_NEAR(mean_of(heard), 6143 / 2.0, 2);
    EXPECT_LT(level_of(heard), 100);
}

TEST(Psg, PeriodicNoiseCirculatesItsSeedThroughFifteenBits) {
    start_sound(44100);
    psg_write({0xf0, 0xe2});
    play(1);
    // The seed has eight bits set.
    EXPECT_NEAR(mean_of(play(60)), 6143 * 8 / 15.0, 30);
}

TEST(Psg, NoiseFollowsItsControlAndToneTwo) {
    start_sound();
    psg_write({0xf0, 0xe5});
    EXPECT_EQ(saved_word(0x38), 0x14002);
    EXPECT_EQ(saved_word(0x48), 6459 << 6);
    EXPECT_GT(level_of(play(10)), 2500);

    PsgWrite(0x03);
    EXPECT_EQ(saved_word(0x34), 0xf35);
    EXPECT_EQ(saved_word(0x38), 0x8000);
    psg_tone(2, 0x123, 15);
    EXPECT_EQ(saved_word(0x48), 2 * 0x123 * 6459);
}

TEST(Psg, AddsALimitedSumIntoTheLeftSlots) {
    start_sound();
    for (int channel = 0; channel < 3; ++channel) psg_tone(channel, 0x3ff);
    psg_write({0xe3, 0xf0});
    saved_word(0x58) = 100 << 16;  // the noise stays high

    Samples out(40, 1000);
    PsgUpdate(out.data(), 20, 1);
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
            PsgWrite(0x00);
            const Samples heard = play(1);
            EXPECT_GE(*std::min_element(heard.begin(), heard.end()), 0);

            psg_write({0xbf, 0xdf, 0xff});
            psg_tone(0, 0xfe);
            play(1);
            EXPECT_PITCH(play(3), psg_pitch(0xfe));
        }
    }
}

}  // namespace
