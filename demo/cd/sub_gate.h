// The gate array, from the sub CPU's side.
#pragma once

#include <stdbool.h>
#include <stddef.h>

#include "demo/cd/link.h"

enum { kDriveDigits = 10 };

typedef struct {
    uint16_t stamp_size;
    uint16_t stamp_map;  // this and the other addresses count in longs
    uint16_t last_cell_row;
    uint16_t buffer;
    uint16_t buffer_offset;
    uint16_t width, height;
    uint16_t traces;  // starts the job
} GraphicsChip;

typedef struct {
    uint8_t lights, version;
    uint8_t write_protection, memory_mode;
    uint8_t transfer, controller_index;
    uint8_t unused_06, controller_data;
    uint16_t data_port;
    uint16_t dma_address;
    uint16_t stopwatch;
    uint8_t main_flag, sub_flag;
    Command command;
    Status status;
    uint8_t unused_30, timer;
    uint8_t unused_32, interrupt_mask;
    uint16_t fader;
    uint8_t unused_36, drive_control;
    uint8_t drive_status[kDriveDigits];
    uint8_t drive_command[kDriveDigits];
    uint16_t font[6];
    GraphicsChip graphics;
} SubGate;
_Static_assert(offsetof(SubGate, timer) == 0x31 && offsetof(SubGate, graphics) == 0x58, "the gate's layout");

#define GATE (*(volatile SubGate*)0xff8000)

enum { kAccessLight = 0x01, kReadyLight = 0x02 };
enum { kWordRam2M = 0x080000, kDotImage = 0x080000, kWordRam1M = 0x0c0000 };

static inline bool report(Step step, bool passed) { return check(&GATE.status.checklist, step, passed); }

// Keeps the compiler from moving memory accesses past a wait for the hardware.
static inline void barrier(void) { __asm__ volatile("" ::: "memory"); }
