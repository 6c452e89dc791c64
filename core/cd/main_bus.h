// The main 68000's address space with the Sega CD attached. The two byte handlers are in cd.h.
#pragma once

#include <cstdint>

#include "core/cd/cd.h"
#include "core/cd/word_ram.h"

// While the sub CPU is held, one bank of its PRG-RAM shows here.
constexpr uint32_t kPrgWindow = 0x020000;
constexpr uint32_t kPrgWindowSize = 0x20000;

inline uint16_t* prg_window_bank() {
    return mcd().prg_ram + ((memory_mode() & kModePrgBank) >> 6) * (kPrgWindowSize / 2);
}

uint32_t VexaCdMainRead16(uint32_t address);
uint32_t VexaCdMainRead32(uint32_t address);
void VexaCdMainWrite16(uint32_t address, uint32_t value);
void VexaCdMainWrite32(uint32_t address, uint32_t value);
