// The controller, which stores the sectors that the drive plays and passes them on.
#pragma once

#include "demo/cd/bios/drive.h"

// A sector in the controller's buffer.
typedef struct {
    DiscTime time;
    uint16_t data;  // its address there
} Block;

__attribute__((interrupt)) void on_controller_interrupt(void);

// Starts the decoder afresh.
void controller_init(void);

// The oldest, if there is any. Blocks that are left too long are lost.
bool controller_take_block(Block* block);

void controller_start_transfer(Block block, uint16_t bytes, uint8_t destination);
void controller_finish_transfer(void);
