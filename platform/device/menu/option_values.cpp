/*
 * Steps settings one place along a fixed sequence and writes the result straight to currentConfig
 * or to the core's own variables. Rates, region orders and confirmations are tables in which the
 * present value is looked up and its neighbour taken, while the clock and the read-ahead are
 * computed. The sequences do not wrap: a step past either end leaves the value as it is.
 */
#include "platform/device/menu/option_values.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <span>

#include "core/cd/read_ahead.h"
#include "core/machine.h"
#include "platform/common/config.h"

namespace {

constexpr int32_t kSoundRates[] = {8000, 11025, 16000, 22050, 44100};
// Each order packs three region bits, one to a nibble, and region_text lists them from the lowest
// nibble up.
constexpr int32_t kRegionOrders[] = {0x148, 0x184, 0x814, 0x418, 0x841, 0x481};
constexpr int kRegionsInOrder = 3;

constexpr int32_t kConfirmBoth = kFrontConfirmSave | kFrontConfirmLoad;
constexpr int32_t kConfirmations[] = {0, kFrontConfirmSave, kFrontConfirmLoad, kConfirmBoth};

constexpr int32_t kSlowestClock = 300;
constexpr int32_t kFastestClock = 428;
constexpr int32_t kClockStep = 4;

constexpr int32_t kSmallestReadAhead = 64;

// A value that the table lacks counts as lying after its last.
int index_of(std::span<const int32_t> table, int32_t value) {
    return static_cast<int>(std::find(table.begin(), table.end(), value) - table.begin());
}

// Stops at both ends.
int32_t neighbour(std::span<const int32_t> table, int32_t value, bool forward) {
    const int last = static_cast<int>(table.size()) - 1;
    // An unlisted value lands on the last entry in either direction: a rate of 12000 gets index 5,
    // which becomes 6 or 4 and is held to 4, so 44100.
    return table[std::clamp(index_of(table, value) + (forward ? 1 : -1), 0, last)];
}

// Regions are single bits, so this numbers them from 1.
size_t region_number(uint32_t region) { return std::bit_width(region); }

int32_t confirmation() { return static_cast<int32_t>(currentConfig.frontOptions & kConfirmBoth); }

}  // namespace

void step_sound_quality(bool forward) {
    const int32_t lowest = *std::begin(kSoundRates);
    const int32_t highest = *std::rbegin(kSoundRates);
    const bool stereo = currentConfig.coreOptions & kOptionStereo;
    int32_t& rate = currentConfig.soundRate;
    // This branch is the joint between the two halves: forwards from mono 44100 comes stereo 8000,
    // and backwards from there mono 44100 again.
    if (forward ? !stereo && rate == highest : stereo && rate == lowest) {
        currentConfig.coreOptions ^= kOptionStereo;
        rate = forward ? lowest : highest;
    } else {
        rate = neighbour(kSoundRates, rate, forward);
    }
}

void step_region(bool forward) {
    int32_t& region = currentConfig.regionOverride;
    if (region != 0) {
        // The next region is the next bit up. Clamping before doubling keeps Europe at Europe, and
        // halving the lowest bit gives 0, the automatic choice.
        region = forward ? std::clamp(region, kRegionJapanNtsc, kRegionUsa) * 2 : region / 2;
    } else if (forward && index_of(kRegionOrders, VexaRegionPreference) + 1 >= std::ssize(kRegionOrders)) {
        // The preference stays as it was, so stepping back from here returns to the same order.
        region = kRegionJapanNtsc;
    } else {
        VexaRegionPreference = neighbour(kRegionOrders, VexaRegionPreference, forward);
    }
}

std::string region_text() {
    constexpr const char* kNames[] = {"Auto", "      Japan NTSC", "      Japan PAL", "      USA",
                                      "      Europe"};
    constexpr const char* kShortNames[] = {"", " JP", " JP", " US", " EU"};
    if (currentConfig.regionOverride != 0) {
        const size_t number = region_number(currentConfig.regionOverride);
        return number < std::size(kNames) ? kNames[number] : "desconhecido";
    }
    std::string text = "Auto:";
    for (int nibble = 0; nibble < kRegionsInOrder; ++nibble) {
        // For 0x148 the nibbles are 8, 4 and 1, numbered 4, 3 and 1, which gives "Auto: EU US JP".
        text += kShortNames[region_number(VexaRegionPreference >> 4 * nibble & 0xf)];
    }
    return text;
}

void step_confirmation(bool forward) {
    const uint32_t others = currentConfig.frontOptions & ~kConfirmBoth;
    currentConfig.frontOptions = others | neighbour(kConfirmations, confirmation(), forward);
}

const char* confirmation_text() {
    constexpr const char* kNames[] = {"OFF", "writes", "loads", "both"};
    // The mask lets through just the four listed combinations, so the index stays within the
    // names.
    return kNames[index_of(kConfirmations, confirmation())];
}

void step_cpu_clock(bool forward) {
    int32_t& clock = currentConfig.cpuClock;
    clock = std::clamp(clock + (forward ? kClockStep : -kClockStep), kSlowestClock, kFastestClock);
}

void step_read_ahead(bool forward) {
    int32_t& sectors = VexaCdReadAheadSectors;
    if (forward) {
        // Doubling 0 would go nowhere, so the first step up from off is set to 64.
        sectors = sectors < kSmallestReadAhead ? kSmallestReadAhead : std::min(sectors * 2, kMaxCdReadAhead);
    } else {
        // 128 goes to 64, but 64 would go to 32, below the smallest buffer, and so becomes 0.
        sectors = sectors / 2 < kSmallestReadAhead ? 0 : sectors / 2;
    }
}
