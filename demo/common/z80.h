// The sound CPU, from the 68000's side.
#pragma once

#include <stdint.h>

// Only between z80_pause and z80_resume, and only by the byte.
#define Z80_RAM ((volatile uint8_t*)0xa00000)

void z80_pause(void);
void z80_resume(void);

// Copies a program into the Z80's RAM and leaves it paused; z80_restart then runs it from address 0.
void z80_load(const uint8_t* program, const uint8_t* end);
void z80_restart(void);

// Declares `name` and `name_end` around the bytes of a file among the image's BLOBS.
#define BLOB(name, file)                                                                                \
    __asm__(".section .rodata\n.balign 2\n" #name ": .incbin \"" file "\"\n" #name "_end:\n.previous"); \
    extern const uint8_t name[], name##_end[]
