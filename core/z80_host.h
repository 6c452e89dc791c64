// What binds the Z80 core to the console: set-up, reset, ports, and the registers in savestates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/cpu/z80/z80.h"

extern z80_core_state VexaZ80Context;

void VexaZ80Init();
void VexaZ80Reset();

// The VDP holds the Z80's interrupt line until the Z80 takes the interrupt.
inline void interrupt_z80() { Z80CoreSetIrq(&VexaZ80Context, 0, kZ80LineHeld); }

// Nothing is wired to the Z80's ports.
uint8_t VexaZ80PortRead(uint16_t port);
void VexaZ80PortWrite(uint16_t port, uint8_t value);

struct z80_save_block {
    uint32_t tag;
    uint32_t pc;
    z80_register_image registers;
    uint8_t reserved[36];
};
static_assert(sizeof(z80_save_block) == 96);
static_assert(offsetof(z80_save_block, registers) == 8);

// The caller zeroes the block before a save. Any block is safe to load; one without the tag resets the
// Z80 and interrupts it.
void VexaZ80SaveBlock(z80_save_block* block);
void VexaZ80LoadBlock(const z80_save_block* block);
