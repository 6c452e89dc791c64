/*
 * Prepares the sound chips and the device, then passes each block of samples from the core's hook
 * to the device. start_sound is to be called again after a settings change; it repeats the chip
 * set-up only when the format differs from the last one. A null VexaSoundBuffer means that sound
 * is off.
 */
#include "platform/device/sound_output.h"

#include <algorithm>
#include <cstdio>

#include "core/machine.h"
#include "core/sound/sound.h"
#include "platform/common/config.h"
#include "platform/device/device.h"

namespace {

// What the sound chips have to be set up again for.
struct SoundFormat {
    int32_t rate;
    uint32_t options;
    uint8_t pal;

    bool operator==(const SoundFormat&) const = default;
};

// Starts all zero, so the first start with a nonzero rate sets the chips up.
SoundFormat last_format;

alignas(uint32_t) int16_t soundOutBuffer[kSoundBufferSamples];

bool stereo() { return VexaOptions & kOptionStereo; }

SoundFormat current_format() {
    // Other option bits are masked out, so changing them does not set the chips up again.
    return {VexaSampleRate, VexaOptions & (kOptionFm | kOptionPsg | kOptionStereo | kOptionSoundRestart),
            Vexa.m.pal};
}

void emu_WriteSound(int samples) {
    if (VexaSkipRender == kSkipPictureAndSound) return;
    const int channels = stereo() ? 2 : 1;
    // The device wants bytes: 735 stereo samples make 735 * 2 * 2 = 2940.
    gp2x_dsp_write(VexaSoundBuffer, samples * channels * static_cast<int>(sizeof(int16_t)));
}

}  // namespace

void start_sound() {
    if (!front_option(kFrontSound)) {
        VexaSoundBuffer = nullptr;
        // A reset may set the chips up for other settings before the sound comes back.
        last_format = {};
        return;
    }
    if (current_format() != last_format) VexaSoundSetupRate(Vexa.m.frame != 0);
    last_format = current_format();

    std::printf("starting audio: %i len: %i (ex: %04x) stereo: %i, pal: %i\n", VexaSampleRate,
                VexaSamplesPerFrame, VexaSamplesFrac, stereo(), Vexa.m.pal);
    gp2x_set_sound(VexaSampleRate, 16, stereo());
    gp2x_sound_volume(currentConfig.volume, currentConfig.volume);
    // Clears what an earlier run left in the buffer.
    std::fill_n(soundOutBuffer, kSoundBufferSamples, 0);
    VexaSoundHook = emu_WriteSound;
    VexaSoundBuffer = soundOutBuffer;
}
