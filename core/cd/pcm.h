// The PCM chip: eight channels of 8-bit samples, played from its own RAM.
#pragma once

#include <cstdint>

#include "core/cd/mcd_state.h"

constexpr uint8_t kPcmSounding = 0x80;  // of pcm_state::control
constexpr int kPcmFractionBits = 11;    // of a channel's address and step
constexpr uint32_t kPcmBankSize = 0x1000;

// Chip samples per output sample, with 14 fraction bits.
extern uint32_t g_rate;

void VexaPcmSetRate(int rate);
void VexaPcmWrite(uint32_t reg, uint8_t value);
// Adds `length` samples of every playing channel to `mix`.
void VexaPcmUpdate(int32_t* mix, int length, int stereo);

inline bool pcm_sounding() { return (mcd().pcm.control & kPcmSounding) && mcd().pcm.channel_on; }

// Where the bank that the sub CPU and the controller reach begins in the chip's RAM.
inline uint32_t pcm_bank_start() { return mcd().pcm.bank * kPcmBankSize % kPcmRamSize; }
