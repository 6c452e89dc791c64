// The gate array, through which the two 68000s talk to each other and to the Sega CD's devices. Each
// has its own view of the registers in gate_registers.h. Words are read at even offsets.
#pragma once

#include <cstdint>

// The low word of the horizontal interrupt's vector, the one place in the BIOS that can be written.
constexpr uint32_t kHintVectorLow = 0x72;

uint16_t VexaCdMainGateRead(uint32_t offset);
void VexaCdMainGateWrite(uint32_t offset, uint8_t value);

uint32_t VexaCdSubGateRead8(uint32_t offset);
uint32_t VexaCdSubGateRead16(uint32_t offset);
void VexaCdSubGateWrite8(uint32_t offset, uint8_t value);
void VexaCdSubGateWrite16(uint32_t offset, uint16_t value);

// One scan line of the stopwatch and the timer.
void step_timers();
