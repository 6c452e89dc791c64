// Drives the sound chips as a game and the frame loop would.
#pragma once

#include <functional>
#include <initializer_list>

#include "core/machine.h"
#include "tests/support/audio.h"

constexpr int kRates[] = {8000, 11025, 16000, 22050, 44100};
constexpr uint32_t kMono = kOptionFm | kOptionPsg;
constexpr uint32_t kStereo = kMono | kOptionStereo;

// Resets the sound, with an output buffer of exactly the size that the front-end provides.
void start_sound(int rate = 22050, bool pal = false, uint32_t options = kMono);

// Whole frames of sound; `before_line` may write to the chips.
Samples play(int frames, const std::function<void(int line)>& before_line = nullptr);

void psg_write(std::initializer_list<uint8_t> bytes);
void psg_tone(int channel, int period, int attenuation = 0);
double psg_pitch(int period);

// Registers of part II have 0x100 added. Channels count from 0, operators from 1.
int fm_write(int reg, int value);
void fm_write_channel(int channel, int reg, int value);
void fm_write_operator(int channel, int op, int reg, int value);
void fm_tune(int channel, int block, int fnum);
void fm_keys(int channel, int keys);
constexpr int key_of(int op) { return 1 << (op - 1); }

// Four separate sines, each at full volume from its key-on to its key-off.
void fm_organ(int channel, int block, int fnum);
double fm_pitch_hz(int block, int fnum);
constexpr int kFmFullScale = 8168;

#define EXPECT_PITCH(samples, hz) EXPECT_NEAR(pitch_of(samples, VexaSampleRate), hz, 0.005 * (hz))
