#include "demo/cd/bios/reader.h"

#include "demo/cd/bios/controller.h"
#include "demo/cd/disc.h"
#include "demo/cd/sub_gate.h"

// A drive needs a run-up, and sectors from before a jump may still be waiting.
enum { kRunUp = 2, kSectorsToTry = 16 };
enum { kNowhere = 0xffff };

static uint16_t wanted;
static uint16_t misses_left;
static bool found;
static Block block;

static void jump_to(uint16_t sector) {
    drive_play(sector < kRunUp ? 0 : sector - kRunUp);
    GATE.lights = kReadyLight | kAccessLight;
    wanted = sector;
    misses_left = kSectorsToTry;
    found = false;
}

bool sector_is_ready(uint16_t sector) {
    if (sector != wanted) jump_to(sector);
    while (!found && controller_take_block(&block)) {
        found = same_time(block.time, time_of(sector));
        if (!found && misses_left-- == 0) jump_to(sector);
    }
    return found;
}

// The next sector should follow at once.
static Block find(uint16_t sector) {
    while (!sector_is_ready(sector)) continue;
    GATE.lights = kReadyLight;
    wanted = sector + 1;
    misses_left = 0;
    found = false;
    return block;
}

void reader_init(void) {
    controller_init();
    wanted = kNowhere;
}

// The DMA address counts in units of 8 bytes, or of 4 in PCM RAM, and moves on with the data.
void read_by_dma(uint16_t sector, uint16_t sectors, uint8_t destination, uint32_t offset) {
    GATE.dma_address = destination == kToPcmRam ? offset / 4 : offset / 8;
    while (sectors--) {
        controller_start_transfer(find(sector++), kSectorBytes, destination);
        controller_finish_transfer();
    }
}

void read_through_port(uint16_t sector, void* to, uint16_t bytes) {
    controller_start_transfer(find(sector), bytes, kToSubPort);
    while (!(GATE.transfer & kDataReady)) continue;
    for (uint16_t* word = to; !(GATE.transfer & kTransferEnded);) *word++ = GATE.data_port;
    controller_finish_transfer();
}

void read_for_main_cpu(uint16_t sector, uint16_t bytes) {
    controller_start_transfer(find(sector), bytes, kToMainPort);
    controller_finish_transfer();
}
