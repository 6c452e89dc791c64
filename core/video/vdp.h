// The VDP's ports, as the buses reach them.
#pragma once

#include <cstdint>

uint16_t VexaVdpRead(uint32_t address);
void VexaVdpWrite(uint32_t address, uint16_t value);
