// The cartridge's save memory, battery RAM or a serial EEPROM, behind a window of the 68000's bus.
#pragma once

#include <cstdint>

#include "core/machine.h"
#include "core/owners.h"

// machine_misc::sramReg
constexpr uint8_t kSramMapped = 0x01;  // reads of the window come from the RAM instead of the ROM
constexpr uint8_t kSramProtected = 0x02;
constexpr uint8_t kSramEeprom = 0x04;  // eeprom.cpp then keeps the state of its lines in the other bits
constexpr uint8_t kSramDetected = 0x10;

// save_ram_desc::eepromType: what the game sends to name a cell
constexpr uint8_t kEepromAddressOnly = 0;      // 7 bits
constexpr uint8_t kEepromOneAddressByte = 2;   // after a device byte that holds 3 more bits
constexpr uint8_t kEepromTwoAddressBytes = 3;  // after a device byte; 13 bits count

// save_ram_desc::lineSelect: a line is written at even addresses unless its bit is set
constexpr uint8_t kSclAtOddAddress = 0x1;
constexpr uint8_t kSdaAtOddAddress = 0x2;

// The largest EEPROM, and the size of the save file for all of them.
constexpr uint32_t kEepromSize = 0x2000;

struct save_ram_desc {
    HeapArray<uint8_t> data;  // in the 68000's byte order; null when there is none
    uint32_t size;            // of data
    uint32_t start;
    uint32_t end;     // inclusive
    uint8_t changed;  // until the front-end has written the save file
    uint8_t eepromType;
    uint8_t lineSelect;
    uint8_t sclBit;  // where the lines lie in a written value
    uint8_t sdaInBit;
    uint8_t sdaOutBit;  // where the EEPROM's answer lies in a value read

    // Replaces the buffer with a zeroed one. When memory is short it returns false and leaves none.
    bool allocate(uint32_t bytes);
    void release();

    // The buffer need not fill the window, so every access goes through these. Past its end, reads give
    // 0xff and writes are lost.
    uint8_t load(uint32_t offset) const { return offset < size ? data[offset] : 0xff; }
    void store(uint32_t offset, uint8_t value);

    bool covers(uint32_t address) const { return address >= start && address <= end; }
};

extern save_ram_desc VexaSaveRam;

// Sets VexaSaveRam and Vexa.m.sramReg up from the header of the cartridge that was just mapped.
void VexaSaveRamDetect();

// How many bytes of the buffer make the cartridge's save file. Never more than the buffer holds.
uint32_t save_ram_file_size();

// Accesses inside the window, by 24-bit address. Words lie at even addresses.
inline bool save_ram_readable() { return Vexa.m.sramReg & (kSramMapped | kSramEeprom); }
uint8_t VexaSaveRamRead8(uint32_t address);
uint16_t VexaSaveRamRead16(uint32_t address);
void VexaSaveRamWrite8(uint32_t address, uint32_t value);
void VexaSaveRamWrite16(uint32_t address, uint16_t value);
