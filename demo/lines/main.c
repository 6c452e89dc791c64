// A workload for the benchmark, as a game full of per-line effects: the horizontal interrupt on every
// line gives the video chip colours and scrolls, a helix of sprites turns, and the Z80 plays FM and DAC.
#include "demo/common/music.h"
#include "demo/common/system.h"
#include "demo/common/text.h"
#include "demo/common/vdp.h"
#include "demo/common/z80.h"
#include "demo/lines/helix.h"
#include "demo/lines/raster.h"

HEADER kHeader = {
    .console = "SEGA MEGA DRIVE ",
    .domestic_title = "VEXAMOND LINES                                  ",
    .overseas_title = "VEXAMOND LINES                                  ",
    .regions = "U               ",
};

BLOB(kSong, "lines_song.z80");

enum { kSolidTile = 1, kFontTile = 32, kBallTile = kFontTile + kFontTiles };
enum { kTextPalette = 1, kInk = 1, kShadow = 2 };
enum { kFont = kFontTile | PALETTE(kTextPalette) | kInFront };
// Where the number of horizontal interrupts in the last frame shows.
enum { kCountColumn = 34, kCountRow = 25, kCountDigits = 3 };

// Squares of two by two cells, every other one empty; they lie in front of the far side of the helix.
static void paint_checkers(void) {
    VDP_COMMAND = to_tile(kSolidTile);
    for (uint16_t y = 0; y < 8; ++y) VDP_DATA_LONG = 0x11111111 * kCheckers;
    VDP_COMMAND = to_vram(kPlaneB);
    for (uint16_t row = 0; row < kPlaneRows; ++row) {
        for (uint16_t column = 0; column < kPlaneColumns; ++column) {
            VDP_DATA = (row ^ column) & 2 ? kSolidTile | kInFront : 0;
        }
    }
}

static void paint_text(void) {
    VDP_COMMAND = to_colour(kTextPalette * kPaletteColours + kInk);
    VDP_DATA = RGB(7, 7, 7);
    VDP_DATA = RGB(0, 0, 0);
    text_load_font(kFontTile, kInk, kShadow, 0);
    text_write(kPlaneA, 8, 2, kFont, "VEXAMOND  -  EVERY LINE");
    text_write(kPlaneA, 3, kCountRow, kFont, "HORIZONTAL INTERRUPTS A FRAME:");
}

// The horizontal interrupt is masked here, and cannot move the data port's address.
void on_vblank(void) {
    const uint16_t interrupts = raster_first_line();
    helix_show();
    text_write_number(kPlaneA, kCountColumn, kCountRow, kFont, interrupts, kCountDigits);
}

int main(void) {
    vdp_init();
    music_start(kSong, kSong_end);
    paint_checkers();
    paint_text();
    helix_init(kBallTile);
    raster_init();

    vdp_set(kRegHblankLines, 0);
    vdp_set(kRegMode1, kMode1Base | kMode1HblankInterrupt);
    vdp_show();
    enable_interrupts();
    for (;;) {
        const uint16_t frame = vblank_count;
        raster_step(frame);
        helix_step(frame);
        while (vblank_count == frame) continue;
    }
}
