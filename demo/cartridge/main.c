// The demo cartridge: an evening flight along the coast.
#include "demo/cartridge/captions.h"
#include "demo/cartridge/colours.h"
#include "demo/cartridge/flight.h"
#include "demo/cartridge/logo.h"
#include "demo/cartridge/scenery.h"
#include "demo/common/music.h"
#include "demo/common/system.h"
#include "demo/common/z80.h"

// The battery RAM is eight bits wide, and answers at the odd addresses.
enum { kSaveRamStart = 0x200001, kSaveRamEnd = 0x2003ff };
#define SAVE_RAM(index) (((volatile uint8_t*)kSaveRamStart)[2 * (index)])
#define SAVE_RAM_MAPPED (*(volatile uint8_t*)0xa130f1)

HEADER kHeader = {
    .console = "SEGA MEGA DRIVE ",
    .copyright = "VEXAMOND        ",
    .domestic_title = "VEXAMOND DEMO                                   ",
    .overseas_title = "VEXAMOND DEMO                                   ",
    .serial = "GM 00000000-00",
    .devices = "J               ",
    .rom_end = 0x01ffff,
    .ram_start = 0xff0000,
    .ram_end = 0xffffff,
    .save_ram_kind = "RA\xf8\x20",
    .save_ram_start = kSaveRamStart,
    .save_ram_end = kSaveRamEnd,
    .regions = "JUE             ",
};

BLOB(kSong, "demo_song.z80");

// A new battery RAM holds anything, so the count is trusted only beside its signature.
static uint16_t count_start(void) {
    enum { kSignature = 0, kCountHigh = 2, kCountLow = 3 };
    SAVE_RAM_MAPPED = true;
    uint16_t starts = 1;
    if (SAVE_RAM(kSignature) == 'V' && SAVE_RAM(kSignature + 1) == 'X') {
        starts += SAVE_RAM(kCountHigh) << 8 | SAVE_RAM(kCountLow);
    }
    SAVE_RAM(kCountHigh) = starts >> 8;
    SAVE_RAM(kCountLow) = starts;
    SAVE_RAM(kSignature) = 'V';
    SAVE_RAM(kSignature + 1) = 'X';
    SAVE_RAM_MAPPED = false;
    return starts;
}

int main(void) {
    vdp_init();
    pad_init();
    music_start(kSong, kSong_end);
    scenery_paint();
    logo_paint();
    flight_init();
    captions_init(count_start());

    // The colours are all black until the first vertical blank.
    vdp_show();
    enable_interrupts();
    for (uint16_t frame = 0;; ++frame) {
        const Progress progress = flight_step(pad_read(), frame);
        scenery_scroll(progress.distance, frame);
        colours_twinkle(frame);

        wait_for_vblank();
        vdp_dma(to_colour(0), colours, sizeof colours);
        scenery_show();
        flight_show();
        captions_show(progress.gems, frame);
    }
}
