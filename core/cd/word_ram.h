// The 256 KB that the two 68000s share: one image that they hand back and forth (2M mode), or two
// banks that they swap (1M mode), each with a second view that suits pictures.
#pragma once

#include <cstdint>

#include "core/cd/gate_registers.h"

constexpr uint32_t kMainWordRam = 0x200000;
constexpr uint32_t kMainCellView = 0x220000;  // in 1M mode
constexpr uint32_t kSubWordRam = 0x080000;    // the dot image in 1M mode
constexpr uint32_t kSubWordRamBank = 0x0c0000;

inline uint8_t& memory_mode() { return gate_byte(kGateMemoryMode); }
inline bool word_ram_split() { return memory_mode() & kMode1M; }

inline uint16_t* word_ram_bank(uint32_t bank) { return mcd().word_ram + (1 + bank) * (kWordRamBankSize / 2); }
inline uint16_t* main_word_ram_bank() { return word_ram_bank(memory_mode() & kModeRet); }
inline uint16_t* sub_word_ram_bank() { return word_ram_bank(~memory_mode() & kModeRet); }

// The memory-mode register, as each CPU has it.
uint8_t main_read_memory_mode();
void main_write_memory_mode(uint8_t value);
uint8_t sub_read_memory_mode();
void sub_write_memory_mode(uint8_t value);

// Gives word RAM to the sub CPU, as the main CPU asked earlier in the line.
void complete_hand_over();

// Points both CPUs' instruction fetch at word RAM as it lies in `mode`.
void VexaCdWordRamMap(uint8_t mode);

// The banks are the even and the odd words of the 2M image. Both take mcd_state::word_ram.
void VexaCdWordRam2MTo1M(uint16_t* word_ram);
void VexaCdWordRam1MTo2M(uint16_t* word_ram);

// The cell view shows a bank that holds a bitmap as columns of the VDP's tiles. Indices count longs.
uint32_t VexaCdCellArrangeIndex(uint32_t index);

// The offset in the main CPU's bank of an address in the cell view.
inline uint32_t cell_view_offset(uint32_t address) {
    return 4 * VexaCdCellArrangeIndex(address % kWordRamBankSize / 4) + address % 4;
}

// The dot image shows the sub CPU's bank with one pixel in each byte.
uint32_t read_dot(uint32_t address);
uint32_t read_dot_pair(uint32_t address);
void write_dot(uint32_t address, uint32_t value, uint8_t mode);
void VexaCdDotWrite(uint32_t address, uint32_t value, uint8_t mode);
