// The part of the main 68000's bus that belongs to the console itself, and so is the same with a
// cartridge and with the Sega CD: work RAM, the VDP, the Z80's side, and the I/O chip.
#pragma once

#include <cstdint>

#include "core/machine.h"
#include "core/video/vdp.h"
#include "core/words.h"

constexpr uint32_t kByteAddressMask = 0xffffff;
constexpr uint32_t kWordAddressMask = 0xfffffe;
constexpr uint32_t kBankSize = 0x10000;

// The half of a word-wide device's answer that a byte read sees.
constexpr uint8_t byte_of_word(uint32_t word, uint32_t address) { return address & 1 ? word : word >> 8; }

// A byte-wide device answers in both halves of the bus, and a byte written lies in both.
constexpr uint16_t in_both_halves(uint8_t byte) { return byte << 8 | byte; }

// Work RAM: 64 KB, repeated from 0xe00000 up. These take an address as the CPU gives it.
constexpr uint32_t kWorkRamStart = 0xe00000;
constexpr bool is_work_ram(uint32_t address) { return (address & kWorkRamStart) == kWorkRamStart; }
inline uint8_t& work_ram_byte(uint32_t address) { return bus_byte(Vexa.ram, address & 0xffff); }
inline alias16& work_ram_word(uint32_t address) { return bus_word(Vexa.ram, address & 0xfffe); }

inline uint32_t work_ram_read32(uint32_t address) {
    return uint32_t{work_ram_word(address)} << 16 | work_ram_word(address + 2);
}

inline void work_ram_write32(uint32_t address, uint32_t value) {
    work_ram_word(address) = value >> 16;
    work_ram_word(address + 2) = value;
}

// Points the main CPU's fetch table at `size` bytes of ROM and at work RAM. Every other bank shows the
// first 64 KB of the ROM.
void map_main_cpu_fetch(const uint8_t* rom, uint32_t size);

// From here on addresses have 24 bits, and are even for words and longs.
constexpr bool is_vdp_port(uint32_t address) { return (address & 0xe700e0) == 0xc00000; }
uint32_t vdp_read32(uint32_t address);
void vdp_write32(uint32_t address, uint32_t value);

// The I/O chip, the Z80's bus request and the Z80's side. Any other address reads 0.
uint16_t VexaIoRead(uint32_t address);

// The same and the VDP.
uint32_t console_read8(uint32_t address);
uint32_t console_read16(uint32_t address);
uint32_t console_read32(uint32_t address);

// Both return false when no device is there. The word write leaves the VDP to the caller, who tests
// for it first because it takes far more words than all the others.
bool console_write8(uint32_t address, uint8_t value);
bool console_write16(uint32_t address, uint16_t value);
