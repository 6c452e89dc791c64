/*
 * Steps menu settings forwards and backwards and checks both the stored value and the text shown
 * for it. expect_steps takes the step function, a way to read the setting, and the expected
 * sequence, and walks it in both directions. Each test first puts the setting at the start of its
 * sequence, while strange values from a file are tried one step at a time.
 */
#include "platform/device/menu/option_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cd/read_ahead.h"
#include "core/machine.h"
#include "platform/common/config.h"

namespace {

// From the first of `values` to the last and back, with one step too many at each end.
template <typename Value, typename Read>
void expect_steps(void (*step)(bool), Read read, const std::vector<Value>& values) {
    // Signed, so that the loop downwards can end below 0.
    const int last = static_cast<int>(values.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        EXPECT_EQ(read(), values[i]);
        // The step taken from the last value must change nothing, because the way back begins by
        // reading that value again.
        step(true);
    }
    for (int i = last; i >= 0; --i) {
        EXPECT_EQ(read(), values[i]);
        step(false);
    }
    EXPECT_EQ(read(), values.front());
}

TEST(OptionValues, SoundRunsThroughMonoAndThenStereo) {
    currentConfig.coreOptions = 0;
    currentConfig.soundRate = 8000;
    const auto read = [] {
        // The whole option word is compared, so a stray bit set along with stereo would make the
        // "s" disappear.
        return std::to_string(currentConfig.soundRate) +
               (currentConfig.coreOptions == kOptionStereo ? "s" : "");
    };
    expect_steps<std::string>(
        step_sound_quality, read,
        {"8000", "11025", "16000", "22050", "44100", "8000s", "11025s", "16000s", "22050s", "44100s"});
    for (const bool forward : {false, true}) {
        // A rate outside the list leads to 44100 in either direction.
        currentConfig.soundRate = 12345;
        step_sound_quality(forward);
        EXPECT_EQ(read(), "44100");
    }
}

// The six orders of three regions come first, then the four fixed regions. Stepping back from the
// first order stays there.
TEST(OptionValues, RegionRunsThroughTheOrdersAndThenTheFixedRegions) {
    currentConfig.regionOverride = 0;
    VexaRegionPreference = 0x148;
    expect_steps<std::string>(
        step_region, region_text,
        {"Auto: EU US JP", "Auto: US EU JP", "Auto: US JP EU", "Auto: EU JP US", "Auto: JP US EU",
         "Auto: JP EU US", "      Japan NTSC", "      Japan PAL", "      USA", "      Europe"});
}

TEST(OptionValues, StrangeRegionsFromAFileLeadBackToKnownOnes) {
    const struct {
        int32_t region, order;
        const char* shown;
        bool forward;
        const char* next;
    } cases[] = {
        {0, 0x00f, "Auto: EU", true, "      Japan NTSC"},
        {0, 0, "Auto:", false, "Auto: JP EU US"},
        {INT32_MAX, 0, "desconhecido", true, "      Europe"},
        {16, 0, "desconhecido", false, "      Europe"},
    };
    // With no fixed region, an unknown order counts as lying between the orders and the fixed
    // regions, so forward gives Japan NTSC and back gives the last order. An unknown region leads
    // to Europe both ways.
    for (const auto& c : cases) {
        currentConfig.regionOverride = c.region;
        VexaRegionPreference = c.order;
        EXPECT_EQ(region_text(), c.shown);
        step_region(c.forward);
        EXPECT_EQ(region_text(), c.next);
    }
}

TEST(OptionValues, ConfirmationChangesOnlyItsOwnBits) {
    // The setting uses bits 0x200 for writes and 0x800 for loads. The others set here, 0x400 and
    // 0x1f, must come through each step unchanged.
    currentConfig.frontOptions = 0x41f;
    const auto read = [] {
        return std::pair<uint32_t, std::string>(currentConfig.frontOptions, confirmation_text());
    };
    expect_steps<std::pair<uint32_t, std::string>>(
        step_confirmation, read, {{0x41f, "OFF"}, {0x61f, "writes"}, {0xc1f, "loads"}, {0xe1f, "both"}});
}

TEST(OptionValues, ReadAheadDoubles) {
    // Zero stands before 64 in the row, so halving ends there: a step back from 64 gives 0, not
    // 32.
    VexaCdReadAheadSectors = 0;
    expect_steps<int>(step_read_ahead, [] { return VexaCdReadAheadSectors; },
                      {0, 64, 128, 256, 512, 1024, 2048, 4096, 8192});
}

}  // namespace
