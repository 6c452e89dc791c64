/*
 * Adds the 32-bit mix to the 16-bit samples already in the output, holding each sum at the 16-bit
 * limits, where plain narrowing would turn 32768 into -32768.
 */
#include "core/sound/mixer.h"

void (*MixOutput)(int16_t* out, const int32_t* mix, int count) = MixOutStereo;

namespace {

int16_t saturate(int32_t sum) {
    if (sum == static_cast<int16_t>(sum)) [[likely]] {
        return sum;
    }
    return sum < 0 ? INT16_MIN : INT16_MAX;
}

}  // namespace

void MixOutMono(int16_t* out, const int32_t* mix, int count) {
    for (int i = 0; i < count; ++i) out[i] = saturate(out[i] + mix[i]);
}

void MixOutStereo(int16_t* out, const int32_t* mix, int count) {
    for (int i = 0; i < count; ++i, out += 2, mix += 2) {
        // Kept because out[0] is overwritten before out[1] needs it.
        const int32_t base = out[0];
        out[0] = saturate(base + mix[0]);
        out[1] = saturate(base + mix[1]);
    }
}
