// The main 68000's address space with a cartridge in the slot. Only 24 bits of an address are decoded,
// and word and long accesses ignore bit 0.
#pragma once

#include <cstdint>

// Installs the six handlers and the fetch table in VexaCpu. Vexa.rom must reach to the end of the
// image's last 64 KB bank, and at least a word past the image.
void VexaMapSetup();

uint32_t VexaBusRead8(uint32_t address);
uint32_t VexaBusRead16(uint32_t address);
uint32_t VexaBusRead32(uint32_t address);
void VexaBusWrite8(uint32_t address, uint32_t value);
void VexaBusWrite16(uint32_t address, uint32_t value);
void VexaBusWrite32(uint32_t address, uint32_t value);
