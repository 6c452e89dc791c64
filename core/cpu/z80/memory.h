// The Z80's data accesses: its own RAM directly, everything else through the machine.
#pragma once

#include <cstdint>

namespace z80 {

// The RAM is seen twice.
inline bool in_ram(uint16_t address) { return address < 0x4000; }

// Two byte accesses, the low byte first, which may fall on either side of any boundary.
uint16_t read_word(uint16_t address);
void write_word(uint16_t address, uint16_t value);

}  // namespace z80
