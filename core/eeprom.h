// A two-wire serial EEPROM. The game drives its clock (SCL) and data (SDA) lines with bits written to
// the save-RAM window; its cells are the bytes of VexaSaveRam.
#pragma once

#include <cstdint>

void VexaEepromWrite(uint32_t address, uint32_t value);

// The data line, in bit VexaSaveRam.sdaOutBit.
uint8_t VexaEepromRead();
