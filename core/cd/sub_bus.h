// The sub 68000's address space. Only 24 bits of an address are decoded, and word and long accesses
// ignore bit 0.
#pragma once

#include <cstdint>

uint32_t VexaCdSubRead8(uint32_t address);
uint32_t VexaCdSubRead16(uint32_t address);
uint32_t VexaCdSubRead32(uint32_t address);
void VexaCdSubWrite8(uint32_t address, uint32_t value);
void VexaCdSubWrite16(uint32_t address, uint32_t value);
void VexaCdSubWrite32(uint32_t address, uint32_t value);
