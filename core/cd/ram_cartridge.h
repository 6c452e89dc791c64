// The optional 64 KB of saved games in the cartridge slot. See kRamCartridgeBufferSize for where it lives.
#pragma once

#include <cstdint>

constexpr bool is_cartridge_slot(uint32_t address) { return address - 0x400000 < 0x400000; }

// One byte of the cartridge to each word of these addresses.
constexpr bool is_cartridge_data(uint32_t address) { return address - 0x600000 < 0x20000; }

// Only a hard reset, which begins another game, takes a cartridge away.
void reset_ram_cartridge(bool hard);

// The low byte of the word at `address`; the high byte is always 0.
uint8_t read_ram_cartridge(uint32_t address);
void write_ram_cartridge(uint32_t address, uint8_t value);
