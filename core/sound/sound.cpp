/*
 * Turns the rate, region and options into a sample count per frame and a table of the DAC samples
 * that fall on each scan line. VexaSoundLine stores DAC values straight into the output, so it
 * must run before VexaSoundRender adds the PSG to the same samples. FM and CD sound gather in a
 * 32-bit buffer, which MixOutput joins to the output last. A change of rate, region or stereo
 * needs the set-up again.
 */
#include "core/sound/sound.h"

#include <algorithm>
#include <cstring>

#include "core/cd/audio_tracks.h"
#include "core/cd/pcm.h"
#include "core/clock.h"
#include "core/machine.h"
#include "core/sound/fm.h"
#include "core/sound/mixer.h"
#include "core/sound/psg.h"

int32_t VexaSampleRate;
int32_t VexaSamplesPerFrame;
int32_t VexaSamplesFrac;
int32_t VexaSamplesAcc;
int32_t VexaSoundDone;
int16_t* VexaSoundBuffer;

namespace {

constexpr int kFmClockNtsc = 7670442;
constexpr int kFmClockPal = 7600489;
constexpr int kPsgClockNtsc = 3579540;
constexpr int kPsgClockPal = 3546894;

constexpr int32_t kWholeSample = 0x10000;
constexpr int kFirstLine = kSoundHandOverLine + 1;  // of a frame of sound

// The FM, PCM and CD-audio samples of the span being rendered.
int32_t VexaMixBuffer[kSoundBufferSamples];

// The samples that take the DAC's value during one scan line.
struct DacSpan {
    uint16_t first : 12;
    uint16_t count : 4;
};

DacSpan VexaDacTable[kLinesPal];

int slots_per_sample() { return VexaOptions & kOptionStereo ? 2 : 1; }

int longest_frame() { return VexaSamplesPerFrame + (VexaSamplesFrac != 0); }

bool rate_is_served(int rate) {
    if (cd_attached()) return rate == 11025 || rate == 22050 || rate == 44100;
    return rate >= kLowestSoundRate && rate <= kHighestSoundRate;
}

// The samples are spread evenly over the lines: none or one each at the low rates, up to three above.
void build_dac_table() {
    const int lines = lines_per_frame();
    const int samples = VexaSamplesPerFrame;
    int placed = 0;
    for (int i = 0; i < lines; ++i) {
        DacSpan& span = VexaDacTable[(kFirstLine + i) % lines];
        // A line ends one sample past its even share: with 735 samples on 262 lines, the first two
        // end at 3 and 6. The last line is fitted to the longest frame instead.
        int end = (i + 1) * samples / lines + 1;
        if (samples <= lines) {
            end = (i * samples + lines - 1) / lines + 1;
        } else if (i == lines - 1) {
            end = longest_frame();
        }
        span.first = placed;
        span.count = end - placed;
        placed = end;
    }
}

void reset_chips() {
    FmInit(Vexa.m.pal ? kFmClockPal : kFmClockNtsc, VexaSampleRate);
    PsgInit(Vexa.m.pal ? kPsgClockPal : kPsgClockNtsc, VexaSampleRate);
}

// PsgInit mutes the channels, so the state is copied out before the reset and put back after it.
// Lengths in the PSG's copy may belong to the old rate; PsgUpdate works them out again from the
// registers.
void reset_chips_keeping_sound() {
    uint8_t fm[kFmRegsSize];
    uint8_t psg[kPsgSaveSize];
    std::memcpy(fm, FmRegs(), sizeof fm);
    std::memcpy(psg, PsgSaveArea, sizeof psg);
    if (cd_attached()) remember_audio_position();

    reset_chips();

    std::memcpy(FmRegs(), fm, sizeof fm);
    FmRestoreRegs();
    std::memcpy(PsgSaveArea, psg, sizeof psg);
    if (cd_attached()) resume_audio_track();
}

void add_cd_sound(int length, int stereo) {
    if ((VexaOptions & kOptionCdPcm) && pcm_sounding()) VexaPcmUpdate(VexaMixBuffer, length, stereo);
    if ((VexaOptions & kOptionCdAudio) && audio_track_playing()) emu_Mp3Mix(VexaMixBuffer, length, stereo);
}

}  // namespace

void VexaSoundSetupRate(int keep) {
    if (!rate_is_served(VexaSampleRate)) VexaSampleRate = kDefaultSoundRate;
    if (cd_attached()) VexaOptions |= kOptionStereo;

    if (keep) {
        reset_chips_keeping_sound();
    } else {
        reset_chips();
    }
    if (cd_attached()) VexaPcmSetRate(VexaSampleRate);

    const int frames = frames_per_second();
    VexaSamplesPerFrame = VexaSampleRate / frames;
    // At 22050 Hz and 60 frames, 30 of 60 are left over, stored as 32768, so every second frame
    // gets one sample more.
    VexaSamplesFrac = VexaSampleRate % frames * kWholeSample / frames;
    VexaSamplesAcc = 0;
    build_dac_table();

    // The length to clear depends on the new counts, so this comes after them.
    if (VexaSoundBuffer) VexaSoundClear();
    MixOutput = VexaOptions & kOptionStereo ? MixOutStereo : MixOutMono;
}

void VexaSoundReset() {
    VexaZ80SyncCycle = 0;
    VexaBusReqCycle = 0;
    VexaSoundSetupRate(0);
}

void VexaSoundLine(int line) {
    // The timers must advance even when no DAC sample is placed, so this comes before the test.
    fm_run_timers();
    if (!FmChip.dac_enabled || !VexaSoundBuffer || !(VexaOptions & kOptionFm)) return;

    const DacSpan span = VexaDacTable[line];
    const int slots = slots_per_sample();
    const int16_t value = FmChip.dac_value;
    int16_t* out = VexaSoundBuffer + span.first * slots;
    for (int i = 0; i < span.count; ++i, out += slots) *out = value;
}

int VexaSoundRender(int offset, int length) {
    // Only the span that opens a frame may grow, so a frame rendered in pieces collects its
    // fraction once.
    if (offset == 0) {
        VexaSamplesAcc += VexaSamplesFrac;
        if (VexaSamplesAcc >= kWholeSample) {
            VexaSamplesAcc -= kWholeSample;
            ++length;
        }
    }

    const int slots = slots_per_sample();
    const bool stereo = slots == 2;
    int16_t* out = VexaSoundBuffer + offset * slots;
    // Must come before MixOutput, which in stereo replaces the right slot with the left one plus
    // the mix.
    if (VexaOptions & kOptionPsg) PsgUpdate(out, length, stereo);
    if (VexaOptions & kOptionFm) {
        FmUpdate(VexaMixBuffer, length, stereo, 1);
    } else {
        // MixOutput reads the buffer in any case, and without this the previous span could sound
        // again.
        std::fill_n(VexaMixBuffer, length * slots, 0);
    }
    if (cd_attached()) add_cd_sound(length, stereo);
    MixOutput(out, VexaMixBuffer, length);
    return length;
}

void VexaSoundClear() { std::fill_n(VexaSoundBuffer, longest_frame() * slots_per_sample(), 0); }
