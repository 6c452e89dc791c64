// The gate array and the Sega CD's memories, from the main CPU's side.
#pragma once

#include <stddef.h>

#include "demo/cd/link.h"

typedef struct {
    uint8_t interrupt, sub_control;
    uint8_t write_protection, memory_mode;  // the protection counts in 256 bytes
    uint8_t transfer, unused_05;
    uint16_t hblank_vector;  // its low half; the handler lies in work RAM
    uint16_t data_port;
    uint16_t unused_0a;
    uint16_t stopwatch;
    uint8_t main_flag, sub_flag;
    Command command;
    Status status;
} MainGate;
_Static_assert(offsetof(MainGate, status) == 0x20, "the gate's layout");

#define GATE (*(volatile MainGate*)0xa12000)

enum { kInterruptSubCpu = 0x01 };
enum { kSubReleased = 0x01, kSubBusRequested = 0x02 };
enum { kProgramRamWindow = 0x020000, kWordRam = 0x200000, kWordRamAsCells = 0x220000 };
