// The devices on the Z80's bus that both CPUs write to.
#pragma once

#include <cstdint>

#include "core/machine.h"
#include "core/sound/fm.h"
#include "core/sound/psg.h"

constexpr uint32_t kZ80RamMask = sizeof Vexa.zram - 1;
constexpr uint16_t kZ80BankMask = 0x1ff;

inline void write_fm_port(uint32_t address, uint8_t value) {
    if (VexaOptions & kOptionFm) VexaSoundFlags |= FmWrite(address & 3, value) & kSoundFmChanged;
}

inline void write_psg_port(uint8_t value) {
    if (VexaOptions & kOptionPsg) PsgWrite(value);
}

// The bank register takes one bit a write, the lowest address bit first.
inline void write_z80_bank(uint8_t value) {
    Vexa.m.z80Bank = ((value & 1) << 8 | Vexa.m.z80Bank >> 1) & kZ80BankMask;
}
