// The FM chip's register map. Those of the operators and channels exist in both parts.
#pragma once

#include <cstdint>

constexpr int kFmPartTwo = 0x100;

constexpr int kFmRegLfo = 0x22;
constexpr int kFmRegTimerAHigh = 0x24;
constexpr int kFmRegTimerALow = 0x25;
constexpr int kFmRegTimerB = 0x26;
constexpr int kFmRegMode = 0x27;
constexpr int kFmRegKeys = 0x28;
constexpr int kFmRegDacValue = 0x2a;
constexpr int kFmRegDacEnable = 0x2b;

// Add the channel within the part, and 4 for each operator record.
constexpr int kFmRegDetuneMultiple = 0x30;
constexpr int kFmRegTotalLevel = 0x40;
constexpr int kFmRegScaleAttack = 0x50;
constexpr int kFmRegTremoloDecay = 0x60;
constexpr int kFmRegSustainRate = 0x70;
constexpr int kFmRegSustainRelease = 0x80;

// Add the channel within the part, or the slot of the special mode.
constexpr int kFmRegPitchLow = 0xa0;
constexpr int kFmRegPitchHigh = 0xa4;
constexpr int kFmRegSpecialPitchLow = 0xa8;
constexpr int kFmRegSpecialPitchHigh = 0xac;
constexpr int kFmRegFeedbackAlgorithm = 0xb0;
constexpr int kFmRegPanLfoDepth = 0xb4;

constexpr int kFmPitchLowToHigh = kFmRegPitchHigh - kFmRegPitchLow;

constexpr uint8_t kFmLfoOn = 0x08;
constexpr uint8_t kFmDacOn = 0x80;
constexpr uint8_t kFmTremoloOn = 0x80;
constexpr uint8_t kFmPanLeft = 0x80;
constexpr uint8_t kFmPanRight = 0x40;

// What a write returns: whether it can change what is rendered.
constexpr int kFmHeard = 1;
constexpr int kFmNotHeard = 0;

// Stores and applies a write to an operator's or a channel's register.
int FmSetReg(int reg, uint8_t value);
