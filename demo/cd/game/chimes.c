/*
 * Loads one sample into the PCM chip's memory and plays a looping tune with it from the timer
 * interrupt. chimes_load must come first, because it writes the control register without kSounding
 * while it fills the banks. chimes_start then installs tick, which looks up a note on every 32nd
 * call and lets all eight channels fade, until chimes_stop takes it away.
 */
#include "demo/cd/game/chimes.h"

#include "demo/cd/sub_gate.h"
#include "demo/common/system.h"

// The chip answers at odd addresses only.
typedef struct {
    uint8_t unused, value;
} PcmByte;
#define PCM ((volatile PcmByte*)0xff0000)

enum { kVolume, kPan, kStep, kLoop = 4, kStart = 6, kControl, kChannelsOff };
enum { kPlayAddresses = 0x10, kBankWindow = 0x1000, kBankBytes = 0x1000 };
enum { kSounding = 0x80, kChooseChannel = 0x40 };
enum { kChannels = 8, kAllChannels = 0xff };
enum { kLeftish = 0x7f, kCentre = 0xcc, kRightish = 0xf7 };

// The chip plays 32,563.2 samples a second, and its steps have 11 bits of fraction.
#define NOTE(hertz) (uint16_t)((hertz)*kSampleCycleBytes * 2048 / 32563.2 + 0.5)
// A cycle is 64 bytes, so 440 Hz needs 440 * 64 / 32563.2 = 0.865 bytes for each sample played,
// stored as 1771 of 2048.
enum {
    kRest = 0,
    kF3 = NOTE(174.61),
    kG3 = NOTE(196.00),
    kA3 = NOTE(220.00),
    kC4 = NOTE(261.63),
    kD4 = NOTE(293.66),
    kE4 = NOTE(329.63),
    kF4 = NOTE(349.23),
    kG4 = NOTE(392.00),
    kA4 = NOTE(440.00),
    kB4 = NOTE(493.88),
    kC5 = NOTE(523.25),
    kD5 = NOTE(587.33),
    kE5 = NOTE(659.26),
    kG5 = NOTE(783.99),
};

// clang-format off
static const uint16_t kTune[] = {
    kA4, kRest, kE4, kA3, kC5, kE5, kC5, kB4,
    kF3, kC4,   kF4, kA4, kC5, kE5, kC5, kA4,
    kC4, kE4,   kG4, kC5, kE5, kG5, kE5, kC5,
    kG3, kD4,   kG4, kB4, kD5, kB4, kG4, kB4,
};
// clang-format on
enum { kTicksPerNote = 32, kLoudest = 0xe000, kFadeShift = 6 };

static const uint8_t kPans[kChannels] = {kCentre, kCentre,  kLeftish,  kRightish,
                                         kCentre, kLeftish, kRightish, kCentre};

static uint16_t ticks;
static uint16_t volumes[kChannels];  // with 8 bits of fraction
static uint8_t channels_off;

static void choose_channel(uint16_t channel) { PCM[kControl].value = kSounding | kChooseChannel | channel; }

static void set_pair(uint16_t first_register, uint16_t value) {
    PCM[first_register].value = value;
    PCM[first_register + 1].value = value >> 8;
}

// Only a channel that was off starts from the beginning.
static void strike(uint16_t channel, uint16_t step) {
    choose_channel(channel);
    PCM[kPan].value = kPans[channel];
    PCM[kStart].value = 0;
    set_pair(kStep, step);
    set_pair(kLoop, kSampleLoop);
    // Silences the channel if it still sounds. Without this, the write below would leave it
    // running on in its loop.
    PCM[kChannelsOff].value = channels_off | 1 << channel;
    channels_off &= ~(1 << channel);
    PCM[kChannelsOff].value = channels_off;
    volumes[channel] = kLoudest;
}

static void tick(void) {
    if (ticks % kTicksPerNote == 0) {
        const uint16_t beat = ticks / kTicksPerNote;
        const uint16_t note = kTune[beat % COUNT(kTune)];
        if (note != kRest) strike(beat % kChannels, note);
    }
    // Wraps after 65,536 ticks, which are 2048 beats or 64 whole tunes, so the music does not
    // jump.
    ++ticks;

    for (uint16_t channel = 0; channel < kChannels; ++channel) {
        choose_channel(channel);
        PCM[kVolume].value = volumes[channel] >> 8;
        // Takes off a 64th, so over the 256 ticks until a channel's next turn the chip's volume
        // sinks from 224 to about 4. Below 64 the shift gives 0 and the value stays put.
        volumes[channel] -= volumes[channel] >> kFadeShift;
    }
}

bool chimes_load(const Services* services) {
    enum { kBankSectors = kBankBytes / kSectorBytes };
    const DiscFile file = services->disc.sample;
    // Runs on across both banks, since the disc holds one checksum for all four sectors.
    uint16_t checksum = 0;
    for (uint16_t bank = 0; bank < kSampleBytes / kBankBytes; ++bank) {
        PCM[kControl].value = bank;
        services->read(file.first_sector + bank * kBankSectors, kBankSectors, kToPcmRam, 0);
        for (uint16_t at = kBankWindow; at < kBankWindow + kBankBytes; at += 2) {
            checksum = checksum_step(checksum, PCM[at].value << 8 | PCM[at + 1].value);
        }
    }
    return checksum == file.checksum;
}

void chimes_start(Services* services) {
    ticks = 0;
    channels_off = kAllChannels;
    for (uint16_t channel = 0; channel < kChannels; ++channel) volumes[channel] = 0;
    // The interrupt may come as soon as on_timer is set, so the resets must be in memory by then.
    barrier();
    services->on_timer = tick;
}

void chimes_stop(Services* services) {
    // This goes first, or a late tick could strike a channel again after all are off.
    services->on_timer = NULL;
    PCM[kChannelsOff].value = kAllChannels;
}

bool chimes_are_playing(void) { return PCM[kPlayAddresses].value || PCM[kPlayAddresses + 1].value; }
