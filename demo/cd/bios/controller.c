#include "demo/cd/bios/controller.h"

#include "demo/cd/sub_gate.h"
#include "demo/common/system.h"

// The registers to write, and those to read. The index moves on by itself after most of them.
enum { kHostControl = 1, kByteCount = 2, kAcknowledgeTransfer = 7, kDecoderControl = 10, kReset = 15 };
enum { kHostStatus = 1, kHeader = 4, kBlockPointer = 8, kDecoderStatus = 12, kRegisters = 16 };

// In the host status, the two interrupts are pending while their bits are clear.
enum { kOutputEnabled = 0x02, kSectorInterrupt = 0x20, kTransferInterrupt = 0x40 };
enum { kStoreSectors = 0x04, kDecoderOn = 0x80 };
enum { kSectorIsSound = 0x80 };
enum { kHeaderBytes = 4 };

// Fewer than the 13 that the buffer holds, so that the oldest is still whole while it is transferred.
enum { kQueueLength = 8 };

static Block queue[kQueueLength];
static volatile uint16_t blocks_stored, blocks_taken;
static volatile bool transferring;

// The interrupt handler moves the register index, and the queue's ends.
static void mask_interrupts(void) { __asm__ volatile("move.w #0x2700, %%sr" ::: "memory"); }

static void write_register(uint8_t index, uint8_t value) {
    GATE.controller_index = index;
    GATE.controller_data = value;
}

static void write_next_pair(uint16_t value) {
    GATE.controller_data = value;
    GATE.controller_data = value >> 8;
}

// Reading on to the last register acknowledges the interrupt.
static void queue_block(void) {
    uint8_t registers[kRegisters];
    for (uint16_t index = kHostStatus + 1; index < kRegisters; ++index)
        registers[index] = GATE.controller_data;
    if (!(registers[kDecoderStatus] & kSectorIsSound)) return;

    const uint8_t* const header = &registers[kHeader];
    const uint16_t address = registers[kBlockPointer + 1] << 8 | registers[kBlockPointer];
    queue[blocks_stored++ % kQueueLength] =
        (Block){{header[0], header[1], header[2]}, address + kHeaderBytes};
    if ((uint16_t)(blocks_stored - blocks_taken) > kQueueLength) ++blocks_taken;
}

void on_controller_interrupt(void) {
    GATE.controller_index = kHostStatus;
    const uint8_t pending = ~GATE.controller_data;
    if (pending & kSectorInterrupt) queue_block();
    if (pending & kTransferInterrupt) {
        write_register(kAcknowledgeTransfer, 0);
        transferring = false;
    }
}

void controller_init(void) {
    mask_interrupts();
    write_register(kReset, 0);
    write_register(kHostControl, kOutputEnabled | kSectorInterrupt | kTransferInterrupt);
    write_register(kDecoderControl, kDecoderOn | kStoreSectors);
    blocks_taken = blocks_stored;
    enable_interrupts();
}

bool controller_take_block(Block* block) {
    if (blocks_taken == blocks_stored) return false;
    mask_interrupts();
    *block = queue[blocks_taken++ % kQueueLength];
    enable_interrupts();
    return true;
}

void controller_start_transfer(Block block, uint16_t bytes, uint8_t destination) {
    mask_interrupts();
    transferring = true;
    GATE.transfer = destination;
    GATE.controller_index = kByteCount;
    write_next_pair(bytes - 1);
    write_next_pair(block.data);
    GATE.controller_data = 0;  // the trigger comes next
    enable_interrupts();
}

void controller_finish_transfer(void) {
    while (transferring) continue;
    barrier();
}
