#include "demo/common/z80.h"

#define BUS_REQUEST (*(volatile uint16_t*)0xa11100)
#define RESET_LINE (*(volatile uint16_t*)0xa11200)

enum { kRequest = 0x100, kNotGranted = 0x100, kResetReleased = 0x100 };

void z80_pause(void) {
    BUS_REQUEST = kRequest;
    while (BUS_REQUEST & kNotGranted) continue;
}

void z80_resume(void) { BUS_REQUEST = 0; }

void z80_load(const uint8_t* program, const uint8_t* end) {
    // A Z80 that is held in reset never grants its bus.
    BUS_REQUEST = kRequest;
    RESET_LINE = kResetReleased;
    z80_pause();
    for (volatile uint8_t* to = Z80_RAM; program != end;) *to++ = *program++;
}

void z80_restart(void) {
    RESET_LINE = 0;
    // The FM chip shares the reset line, and needs 192 cycles of it.
    for (volatile uint16_t wait = 8; wait; --wait) continue;
    RESET_LINE = kResetReleased;
    z80_resume();
}
