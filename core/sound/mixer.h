// The last step of rendering: the 32-bit sources join the DAC and PSG samples already in the output.
#pragma once

#include <cstdint>

void MixOutMono(int16_t* out, const int32_t* mix, int count);
// Both sides start from the left slot, the only one that the DAC and the PSG write.
void MixOutStereo(int16_t* out, const int32_t* mix, int count);

extern void (*MixOutput)(int16_t* out, const int32_t* mix, int count);
