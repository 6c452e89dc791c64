// The three-button pad in the first port.
#pragma once

#include <stdint.h>

enum {
    kUp = 0x01,
    kDown = 0x02,
    kLeft = 0x04,
    kRight = 0x08,
    kButtonB = 0x10,
    kButtonC = 0x20,
    kButtonA = 0x40,
    kStart = 0x80,
};

typedef struct {
    uint8_t held;
    uint8_t pressed;  // since the read before
} Pad;

void pad_init(void);
// Once a frame.
Pad pad_read(void);
