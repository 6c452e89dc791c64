// The Z80's address space: its RAM, the sound chips, and a 32 KB window onto the 68000's bus.
#pragma once

#include <cstdint>

uint8_t VexaZ80Read8(uint32_t address);
void VexaZ80Write8(uint32_t address, uint8_t value);
