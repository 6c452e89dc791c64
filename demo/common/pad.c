#include "demo/common/pad.h"

#define PORT_DATA (*(volatile uint8_t*)0xa10003)
#define PORT_DIRECTION (*(volatile uint8_t*)0xa10009)

// The pad shows the directions, B and C while this line is high, and A and START while it is low.
enum { kSelectLine = 0x40, kHighButtons = 0x3f, kLowButtons = 0x30 };

static uint8_t held_before;

static uint8_t read_with(uint8_t select) {
    PORT_DATA = select;
    __asm__ volatile("nop; nop");  // the pad takes a moment to switch over
    return ~PORT_DATA;
}

void pad_init(void) {
    PORT_DIRECTION = kSelectLine;
    PORT_DATA = kSelectLine;
}

Pad pad_read(void) {
    uint8_t held = read_with(kSelectLine) & kHighButtons;
    held |= (read_with(0) & kLowButtons) << 2;
    const Pad pad = {held, held & ~held_before};
    held_before = held;
    return pad;
}
