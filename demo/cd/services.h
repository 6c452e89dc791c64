// What the sub CPU's BIOS offers to the program on the disc.
#pragma once

#include <stdbool.h>

#include "demo/cd/disc.h"

enum { kProgramAddress = 0x10000 };

// The timer counts at 32,552 Hz, so this makes about 128 interrupts a second.
enum { kTimerPeriod = 255 };

typedef struct {
    DiscHeader disc;

    // By DMA, to an offset in the memory that `destination` names; in PCM RAM, inside the chosen bank.
    void (*read)(uint16_t sector, uint16_t sectors, uint8_t destination, uint32_t offset);
    // Sends the drive there, and tells whether `read` would no longer have to wait for it.
    bool (*sector_is_ready)(uint16_t sector);
    // Answers the main CPU. False once the player wants the disc out: the program must then return.
    bool (*serve)(void);

    void (*volatile on_timer)(void);
    volatile uint16_t frames;
    volatile bool graphics_done;
} Services;

// The program starts with this function.
typedef void Program(Services* services);
