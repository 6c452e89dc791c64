// Measures rendered sound.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

using Samples = std::vector<int16_t>;

Samples left_side(std::span<const int16_t> pairs);
Samples right_side(std::span<const int16_t> pairs);

// The pitch in Hz of one steady tone that rises through its middle once a cycle, such as a sine or a
// square wave; 0 if there are not two whole cycles.
double pitch_of(std::span<const int16_t> samples, int rate);

// The pitch of the loudest tone between two pitches, whatever sounds with it; to a thousandth.
double loudest_pitch(std::span<const int16_t> samples, int rate, double lowest, double highest);

// The root mean square around the mean: 0 for silence and for any constant.
double level_of(std::span<const int16_t> samples);

// The largest distance from 0.
int peak_of(std::span<const int16_t> samples);
