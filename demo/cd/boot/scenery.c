/*
 * Draws the background, and fetches the skyline and the pictures from word RAM when its mode bits
 * show that the sub CPU has returned it. A picture comes in two halves on separate updates and
 * appears on the one after, so half a picture is never seen. `arrival` tracks this, while
 * `hidden_tile` names the set of tiles that is off screen and may be overwritten. Each
 * scenery_update() does at most one transfer.
 */
#include "demo/cd/boot/scenery.h"

#include "demo/cd/boot/gate.h"
#include "demo/cd/boot/layout.h"
#include "demo/common/system.h"

static const uint16_t kSkyColours[] = {RGB(0, 0, 0), RGB(0, 0, 1), RGB(0, 0, 2), RGB(1, 0, 2),
                                       RGB(1, 0, 3), RGB(2, 0, 3), RGB(3, 1, 3)};
enum { kSkyRowsPerColour = 4 };

// A vertical blank is long enough for half a picture.
enum { kHalfTiles = kPictureTiles / 2 };
static enum { kFirstHalf, kSecondHalf, kWhole } arrival;
static uint16_t hidden_tile = kPictureTile;
static bool picture_shows;

static void set_colours(uint16_t palette, const uint16_t* colours, uint16_t count) {
    VDP_COMMAND = to_colour(palette * kPaletteColours);
    while (count--) VDP_DATA = *colours++;
}

// Each row mixes more of the next colour in.
static void draw_sky(void) {
    // Added to the plain colour, these raise none, a quarter, half and three quarters of the
    // pixels by one. In row 11 the plain colour is 2, so its lines alternate between 0x33333333
    // and 0x23232323.
    static const uint32_t kMixes[kSkyRowsPerColour][2] = {
        {0, 0}, {0x10101010, 0}, {0x10101010, 0x01010101}, {0x11111111, 0x01010101}};
    uint32_t plain = 0;
    for (uint16_t row = 0; row < kSkyRows; ++row) {
        VDP_COMMAND = to_tile(kSkyTile + row);
        for (uint16_t y = 0; y < 8; ++y) VDP_DATA_LONG = plain + kMixes[row % kSkyRowsPerColour][y % 2];
        if (row % kSkyRowsPerColour == kSkyRowsPerColour - 1) plain += 0x11111111;

        VDP_COMMAND = to_cell(kPlaneB, 0, row);
        for (uint16_t column = 0; column < kPlaneColumns; ++column)
            VDP_DATA = PALETTE(kSkyPalette) + kSkyTile + row;
    }
}

// The tiles of both pictures run down the columns.
static void place_tiles(uint32_t corner, uint16_t columns, uint16_t rows, uint16_t first_cell) {
    // The commands for two cells in neighbouring rows differ by this much, so adding it moves down
    // a row.
    const uint32_t next_row = to_cell(0, 0, 1) - to_cell(0, 0, 0);
    for (uint16_t row = 0; row < rows; ++row, corner += next_row) {
        VDP_COMMAND = corner;
        // Going right by one column skips a column's worth of tiles: with 3 rows, the first row
        // shows tiles 0, 3, 6 and the second 1, 4, 7.
        for (uint16_t left = columns, cell = first_cell + row; left; --left, cell += rows) VDP_DATA = cell;
    }
}

void scenery_init(void) {
    set_colours(kSkyPalette, kSkyColours, COUNT(kSkyColours));
    draw_sky();
    // The cells can be placed now, although their tiles come later through take_skyline().
    place_tiles(to_cell(kPlaneB, 0, kSkyRows), kPlaneColumns, kSkylineRows,
                PALETTE(kSkylinePalette) + kSkylineTile);
}

void scenery_set_colours(const Label* label) {
    set_colours(kPicturePalette, label->picture_colours, kPaletteColours);
    set_colours(kSkylinePalette, label->skyline_colours, kPaletteColours);
}

// Word RAM answers DMA a word late, so the source is named a word ahead.
static void fetch_tiles(uint16_t tile, uint32_t source, uint16_t bytes) {
    vdp_dma(to_tile(tile), (void*)(source + 2), bytes);
}

static void take_skyline(void) {
    fetch_tiles(kSkylineTile, kWordRamAsCells + kSkylineInBank, kSkylineBytes);
    GATE.memory_mode = 0;  // in 1M mode, this is what asks for a swap
}

static void take_picture_half(void) {
    const uint16_t skipped = arrival == kFirstHalf ? 0 : kHalfTiles;
    fetch_tiles(hidden_tile + skipped, kWordRam + kRotatedInWordRam + skipped * kTileBytes,
                kPictureBytes / 2);
    // The word RAM goes back only after the second half, as the first still leaves data to fetch.
    if (++arrival == kWhole) GATE.memory_mode = kGiven;
}

static void show_picture(void) {
    place_tiles(to_cell(kPlaneA, kPictureColumn, kPictureRow), kPictureCells, kPictureCells,
                kInFront + PALETTE(kPicturePalette) + hidden_tile);
    // The set just shown must not be written to, so the next picture goes to the other.
    hidden_tile = hidden_tile == kPictureTile ? kPictureTile + kPictureTiles : kPictureTile;
    arrival = kFirstHalf;
    picture_shows = true;
}

void scenery_update(void) {
    VDP_COMMAND = to_vram(kScrollTable + 2);
    // The second word of the table scrolls plane B, here one pixel to the left every four frames.
    VDP_DATA = -(vblank_count / 4);

    // Comes before any fetching, because it resets `arrival`; a half taken while that is kWhole
    // would count past the end.
    if (arrival == kWhole) show_picture();
    const uint8_t mode = GATE.memory_mode & (kMode1M | kGiven | kReturned);
    if (mode == (kMode1M | kReturned)) take_skyline();
    if (mode == kReturned) take_picture_half();
}

void scenery_hide_picture(void) {
    // Called every frame while no disc plays, so the cells are cleared just once.
    if (!picture_shows) return;
    for (uint16_t row = 0; row < kPictureCells; ++row) {
        VDP_COMMAND = to_cell(kPlaneA, kPictureColumn, kPictureRow + row);
        for (uint16_t column = 0; column < kPictureCells; ++column) VDP_DATA = 0;
    }
    picture_shows = false;
}
