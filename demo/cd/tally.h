// The saved game: two counts at the start of the backup RAM, and of the RAM cartridge.
#pragma once

#include "demo/cd/link.h"

// Both memories answer at odd addresses only.
typedef struct {
    uint8_t unused, value;
} BackupByte;

static inline Tally read_tally(const volatile BackupByte* memory) {
    return (Tally){memory[0].value << 8 | memory[1].value, memory[2].value << 8 | memory[3].value};
}

static inline void add_to_tally(volatile BackupByte* memory, Tally amount) {
    const Tally before = read_tally(memory);
    const uint16_t boots = before.boots + amount.boots, saves = before.saves + amount.saves;
    memory[0].value = boots >> 8;
    memory[1].value = boots;
    memory[2].value = saves >> 8;
    memory[3].value = saves;
}
