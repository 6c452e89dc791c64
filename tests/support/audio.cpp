#include "tests/support/audio.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

Samples every_other(std::span<const int16_t> pairs, size_t first) {
    Samples side;
    for (size_t i = first; i < pairs.size(); i += 2) side.push_back(pairs[i]);
    return side;
}

double mean_of(std::span<const int16_t> samples) {
    return samples.empty() ? 0 : std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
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
            rises.push_back(i - (samples[i] - middle) / (samples[i] - samples[i - 1]));
            was_low = false;
        }
        if (samples[i] < low) was_low = true;
    }
    return rises.size() < 3 ? 0 : (rises.size() - 1.0) * rate / (rises.back() - rises.front());
}

double level_of(std::span<const int16_t> samples) {
    const double mean = mean_of(samples);
    double squares = 0;
    for (const int16_t sample : samples) squares += (sample - mean) * (sample - mean);
    return samples.empty() ? 0 : std::sqrt(squares / samples.size());
}

int peak_of(std::span<const int16_t> samples) {
    int peak = 0;
    for (const int16_t sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}
