/*
 * Sets up the machine's global sound state, runs the lines and rendering of whole frames, and
 * turns notes and operators into register writes. start_sound comes first, because both pitch
 * formulas read the region it stores. play then gathers the shared output buffer into one
 * recording, frame after frame.
 */
#include "tests/core/sound/sound_rig.h"

#include <cmath>
#include <cstring>

#include "core/clock.h"
#include "core/sound/fm.h"
#include "core/sound/psg.h"
#include "core/sound/sound.h"

void start_sound(int rate, bool pal, uint32_t options) {
    alignas(4) static int16_t buffer[kSoundBufferSamples];
    VexaHardware = 0;
    VexaOptions = options;
    VexaSampleRate = rate;
    VexaSoundBuffer = buffer;
    Vexa.m.pal = pal;
    FmLfoState = {};
    std::memset(PsgSaveArea, 0, kPsgSaveSize);
    // Comes last, since it works from the globals above and may replace a rate it cannot serve.
    VexaSoundReset();
}

Samples play(int frames, const std::function<void(int line)>& before_line) {
    Samples heard;
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < lines_per_frame(); ++i) {
            const int line = (225 + i) % lines_per_frame();
            // The callback runs before its line is sounded, so a DAC value written in it is heard
            // in that line's own samples.
            if (before_line) before_line(line);
            VexaSoundLine(line);
        }
        const int slots = VexaSoundRender(0, VexaSamplesPerFrame) * (VexaOptions & kOptionStereo ? 2 : 1);
        heard.insert(heard.end(), VexaSoundBuffer, VexaSoundBuffer + slots);
        // The frame must be copied out before this empties the buffer for the next one.
        VexaSoundClear();
    }
    return heard;
}

void psg_write(std::initializer_list<uint8_t> bytes) {
    for (const uint8_t byte : bytes) PsgWrite(byte);
}

void psg_tone(int channel, int period, int attenuation) {
    // The first byte names the register and carries the low 4 bits of the period, the next the
    // upper 6. Channel 1 with 0x123 sends 0xa3, 0x12, 0xb0. The attenuation stays addressed
    // afterwards.
    PsgWrite(0x80 | channel << 5 | (period & 0xf));
    PsgWrite(period >> 4);
    PsgWrite(0x90 | channel << 5 | attenuation);
}

double psg_pitch(int period) { return (Vexa.m.pal ? 3546894.0 : 3579540.0) / (32 * period); }

int fm_write(int reg, int value) {
    const int port = reg < 0x100 ? 0 : 2;
    FmWrite(port, reg);
    return FmWrite(port + 1, value);
}

void fm_write_channel(int channel, int reg, int value) {
    // Each part holds three channels: register 0xb4 of channel 4 is 0x1b5.
    fm_write(channel / 3 * 0x100 + channel % 3 + reg, value);
}

void fm_write_operator(int channel, int op, int reg, int value) {
    // Operators 2 and 3 lie in swapped order among the registers.
    constexpr int kOffsets[] = {0, 8, 4, 12};
    fm_write_channel(channel, reg + kOffsets[op - 1], value);
}

void fm_tune(int channel, int block, int fnum) {
    // The high half goes first, because the chip holds it back until the low half arrives.
    fm_write_channel(channel, 0xa4, block << 3 | fnum >> 8);
    fm_write_channel(channel, 0xa0, fnum & 0xff);
}

// The chip numbers channels 0 to 2 and 4 to 6, so channel 3 is sent as 4. Operators missing from
// the mask are released.
void fm_keys(int channel, int keys) { fm_write(0x28, keys << 4 | channel / 3 << 2 | channel % 3); }

// Relies on start_sound for the registers it leaves alone, such as total level and decay, and keys
// nothing on.
void fm_organ(int channel, int block, int fnum) {
    for (int op = 1; op <= 4; ++op) {
        fm_write_operator(channel, op, 0x30, 1);
        fm_write_operator(channel, op, 0x50, 31);
        fm_write_operator(channel, op, 0x80, 15);
    }
    fm_write_channel(channel, 0xb0, 7);
    fm_tune(channel, block, fnum);
}

double fm_pitch_hz(int block, int fnum) {
    // Block 4 with 0x43b gives 1083 * 53267 / 2^17 = 440.1 Hz.
    return std::ldexp(fnum * (Vexa.m.pal ? 7600489.0 : 7670442.0) / 144, block - 21);
}
