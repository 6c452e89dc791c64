/*
 * Sends each data byte to Vexa.zram below 0x4000 and to the machine's bus functions above, and
 * builds words from two such bytes.
 */
#include "core/cpu/z80/memory.h"

#include "core/cpu/z80/z80.h"
#include "core/machine.h"
#include "core/z80_bus.h"

namespace {

// The remainder folds both views of the RAM onto the same array.
uint8_t& ram_byte(uint16_t address) { return Vexa.zram[address % sizeof Vexa.zram]; }

void write_byte(uint16_t address, uint8_t value) {
    if (z80::in_ram(address)) {
        ram_byte(address) = value;
    } else {
        VexaZ80Write8(address, value);
    }
}

}  // namespace

uint8_t Z80CoreRead8(unsigned address) {
    const auto wrapped = static_cast<uint16_t>(address);
    return z80::in_ram(wrapped) ? ram_byte(wrapped) : VexaZ80Read8(wrapped);
}

uint16_t z80::read_word(uint16_t address) {
    const uint8_t low_byte = Z80CoreRead8(address);
    // Z80CoreRead8 cuts the address to 16 bits, so a word at 0xffff takes its high byte from
    // 0x0000.
    return Z80CoreRead8(address + 1) << 8 | low_byte;
}

void z80::write_word(uint16_t address, uint16_t value) {
    write_byte(address, value & 0xff);
    write_byte(address + 1, value >> 8);
}
