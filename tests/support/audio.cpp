/*
 * Measures recorded sound so that tests can check pitch and loudness. Stereo recordings are first
 * split into sides, as the measuring functions take a single channel. pitch_of times the cycles of
 * a plain wave, while loudest_pitch searches a range of frequencies for the strongest one.
 */
#include "tests/support/audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

namespace {

Samples every_other(std::span<const int16_t> pairs, size_t first) {
    Samples side;
    for (size_t i = first; i < pairs.size(); i += 2) side.push_back(pairs[i]);
    return side;
}

double mean_of(std::span<const int16_t> samples) {
    return samples.empty() ? 0 : std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
}

// The power of one frequency, from a resonator tuned to it.
double power_at(std::span<const int16_t> samples, double mean, double cycles_per_sample) {
    // This is the Goertzel method: the resonator keeps its last two outputs, and the power follows
    // from them after the final sample.
    const double feedback = 2 * std::cos(2 * std::numbers::pi * cycles_per_sample);
    double last = 0;
    double before = 0;
    for (const int16_t sample : samples)
        before = std::exchange(last, sample - mean + feedback * last - before);
    return last * last + before * before - feedback * last * before;
}

}  // namespace

Samples left_side(std::span<const int16_t> pairs) { return every_other(pairs, 0); }
Samples right_side(std::span<const int16_t> pairs) { return every_other(pairs, 1); }

double pitch_of(std::span<const int16_t> samples, int rate) {
    const double middle = mean_of(samples);
    // A ripple around the middle is not a cycle: the wave must first have been well below it.
    const double low = middle - level_of(samples) / 2;

    std::vector<double> rises;
    bool was_low = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (was_low && samples[i] >= middle) {
            // The sample before is below the middle, since was_low would otherwise be cleared, so
            // the divisor is positive. A rise from -30 to 10 around 0 at index 5 is placed at 5 -
            // 10 / 40 = 4.75.
            rises.push_back(i - (samples[i] - middle) / (samples[i] - samples[i - 1]));
            was_low = false;
        }
        if (samples[i] < low) was_low = true;
    }
    // Three rises enclose two cycles: at 10, 110 and 210 with a rate of 44100 they give 2 * 44100
    // / 200 = 441.
    return rises.size() < 3 ? 0 : (rises.size() - 1.0) * rate / (rises.back() - rises.front());
}

double loudest_pitch(std::span<const int16_t> samples, int rate, double lowest, double highest) {
    const double mean = mean_of(samples);
    double loudest = 0;
    double most_power = 0;
    // Steps grow by a thousandth, so precision is relative to the pitch. The lowest pitch must be
    // above 0, or multiplying would get nowhere.
    for (double pitch = lowest; pitch < highest; pitch *= 1.001) {
        const double power = power_at(samples, mean, pitch / rate);
        if (power <= most_power) continue;
        most_power = power;
        loudest = pitch;
    }
    return loudest;
}

double level_of(std::span<const int16_t> samples) {
    const double mean = mean_of(samples);
    double squares = 0;
    // Taking out the mean first keeps a constant offset from counting as loudness.
    for (const int16_t sample : samples) squares += (sample - mean) * (sample - mean);
    return samples.empty() ? 0 : std::sqrt(squares / samples.size());
}

int peak_of(std::span<const int16_t> samples) {
    int peak = 0;
    // The sample widens to int before abs, so -32768 gives 32768 without overflow.
    for (const int16_t sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}
