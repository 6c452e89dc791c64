// The 68000's interrupts, the console's version and the header that every image carries.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#define COUNT(array) (sizeof(array) / sizeof((array)[0]))

// A program may define either. on_hblank is the exception handler itself.
void on_vblank(void);
__attribute__((interrupt)) void on_hblank(void);

extern volatile uint16_t vblank_count;

static inline void enable_interrupts(void) { __asm__ volatile("move.w #0x2000, %%sr" ::: "memory"); }

// Returns once on_vblank has run.
static inline void wait_for_vblank(void) {
    const uint16_t before = vblank_count;
    __asm__ volatile("" ::: "memory");
    while (vblank_count == before) continue;
    __asm__ volatile("" ::: "memory");
}

static inline bool is_pal(void) {
    enum { kVersionPal = 0x40 };
    return *(volatile uint8_t*)0xa10001 & kVersionPal;
}

// Texts are filled up with blanks.
typedef struct {
    char console[16];
    char copyright[16];
    char domestic_title[48];
    char overseas_title[48];
    char serial[14];
    uint16_t checksum;
    char devices[16];
    uint32_t rom_start, rom_end;
    uint32_t ram_start, ram_end;
    char save_ram_kind[4];
    uint32_t save_ram_start, save_ram_end;
    char notes[52];
    char regions[16];
} Header;
_Static_assert(sizeof(Header) == 0x100, "the header lies between the vectors and the code");

#define HEADER __attribute__((section(".header"), used)) static const Header
