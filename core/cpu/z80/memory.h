// The Z80's data accesses: its own RAM directly, everything else through the machine.
#pragma once

#include <cstdint>

#include "core/machine.h"
#include "core/z80_bus.h"

namespace z80 {

constexpr unsigned kRamMirrorsEnd = 0x4000;

inline bool in_ram(uint16_t address) { return address < kRamMirrorsEnd; }
inline uint8_t& ram_byte(uint16_t address) { return Vexa.zram[address % sizeof Vexa.zram]; }

inline uint8_t read_data(uint16_t address) {
    if (in_ram(address)) [[likely]]
        return ram_byte(address);
    return VexaZ80Read8(address);
}

inline void write_data(uint16_t address, uint8_t value) {
    if (in_ram(address)) {
        ram_byte(address) = value;
    } else {
        VexaZ80Write8(address, value);
    }
}

}  // namespace z80
