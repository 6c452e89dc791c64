/*
 * Draws the tagline and the status bar, then keeps the bar current. captions_init must run first:
 * it loads the font that captions_show writes with, and draws the parts that stay. captions_show
 * rewrites just the hint and the gem count.
 */
#include "demo/cartridge/captions.h"

#include "demo/cartridge/canvas.h"
#include "demo/cartridge/colours.h"
#include "demo/cartridge/scenery.h"
#include "demo/common/system.h"
#include "demo/common/text.h"

enum { kTaglineRow = 7, kTextRow = kStatusRow + 1, kHintColumn = 14, kGemsColumn = 31 };

// In front of the palms' feet.
enum { kLooks = PALETTE(kLandPalette) | kInFront };

static uint16_t font;

static void paint_bar(void) {
    enum { kRows = kScreenRows - kStatusRow };
    // One column is enough, as place_band repeats it across the plane.
    canvas_begin(1, kRows);
    for (int16_t y = 0; y < kRows * 8; ++y)
        canvas_span(0, 8, y, y == 0 || y == kRows * 8 - 1 ? kFarShade : kBar);
    const Block bar = canvas_to_block(kLooks);
    place_band(bar, kWindow, kStatusRow);
    place_band(bar, kPlaneB, kStatusRow);  // which shows between the letters
    vdp_set(kRegWindowRows, kWindowBelow | kStatusRow);
}

void captions_init(uint16_t starts) {
    font = reserve_tiles(kFontTiles);
    text_load_font(font, kInk, kSilhouette, 0);
    // Added only after loading, which needs the bare tile number.
    font |= kLooks;
    text_write(kPlaneA, 6, kTaglineRow, font, "Plays Mega Drive and Sega CD");

    paint_bar();
    text_write(kWindow, 1, kTextRow, font, "Starts");
    text_write_number(kWindow, 8, kTextRow, font, starts, 3);
    text_write(kWindow, kGemsColumn, kTextRow, font, "Gems");
}

void captions_show(uint16_t gems, uint16_t frame) {
    static const char* const kHints[] = {"  Pad: steer  ", " A: fireworks ", "B: full speed ",
                                         " C: new paint "};
    // The hints are equally long, so each covers the last one completely. Each stays for 128
    // frames: frame 300 shows number 2, full speed.
    text_write(kWindow, kHintColumn, kTextRow, font, kHints[frame / 128 % COUNT(kHints)]);
    text_write_number(kWindow, kGemsColumn + 5, kTextRow, font, gems, 3);
}
