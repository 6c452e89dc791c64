// The programmable sound generator, an SN76496: three square waves and a noise.
#pragma once

#include <cstdint>

// The block that savestates store. Any bytes may be loaded into it.
constexpr int kPsgSaveSize = 112;
extern void* const PsgSaveArea;

// Resets the chip for this clock and output rate; returns 0.
int PsgInit(int clock, int rate);

void PsgWrite(uint8_t value);

// Adds `count` samples into `out`; in stereo, into the left slot of each pair.
void PsgUpdate(int16_t* out, int count, int stereo);
