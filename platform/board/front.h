// The outside world of the simulated board: who sees its screen, hears it, presses its buttons and keeps
// its time. A program links one front: a window, or a script.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>

namespace front {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

enum Button { kA, kB, kX, kY, kL, kR, kStart, kSelect, kUp, kDown, kLeft, kRight, kButtonCount };
using Buttons = std::bitset<kButtonCount>;

struct SoundFormat {
    int rate = 8000;
    int channels = 1;
    int buffer_bytes = 0x4000;  // all fragments together

    int bytes_per_second() const { return rate * channels * static_cast<int>(sizeof(int16_t)); }
};

void start();
void stop();

// `pixels` is the RGB565 framebuffer, valid until stop. False when there is nowhere to show it.
bool open_display(const uint16_t* pixels);
void show_frame();

// False when there is nowhere to play it.
bool open_sound();
void close_sound();
// Returns once the samples fit into the format's buffer. The format holds until the device is closed.
void play(const SoundFormat& format, std::span<const int16_t> samples);
void set_volume(int percent);

Buttons pressed_buttons();

// In microseconds; never within the first second, which the program takes for "no time".
int64_t now();
void sleep(int microseconds);

}  // namespace front
