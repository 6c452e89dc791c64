/*
 * Keeps the four palettes in work RAM, where they can change while the program runs.
 * colours_twinkle sets one sky colour from the frame number, and colours_next_paint replaces three
 * neighbouring toy colours. Both change only this array, so the caller must still get it to the
 * VDP. The initialiser gives kTwinkle and the paint shades no colour, so each function should run
 * once before its colours are seen.
 */
#include "demo/cartridge/colours.h"

#include "demo/common/system.h"

// clang-format off
uint16_t colours[4][kPaletteColours] = {
    [kSkyPalette] = {
        [kNight] = RGB(0, 0, 2),
        [kIndigo] = RGB(1, 0, 3),
        [kViolet] = RGB(2, 1, 3),
        [kPurple] = RGB(3, 1, 4),
        [kPlum] = RGB(4, 2, 4),
        [kMauve] = RGB(5, 2, 4),
        [kRose] = RGB(6, 3, 4),
        [kCoral] = RGB(7, 4, 4),
        [kAmber] = RGB(7, 5, 3),
        [kGold] = RGB(7, 6, 4),
        [kSunlight] = RGB(7, 7, 6),
        [kStar] = RGB(5, 5, 7),
        [kShallows] = RGB(3, 2, 5),
        [kDeeps] = RGB(2, 2, 4),
    },
    [kLandPalette] = {
        [kSilhouette] = RGB(0, 0, 1),
        [kShore] = RGB(1, 1, 2),
        [kNearShade] = RGB(2, 1, 3),
        [kNearLight] = RGB(3, 1, 3),
        [kFarShade] = RGB(3, 2, 4),
        [kFarLight] = RGB(4, 2, 4),
        [kCloudLight] = RGB(7, 4, 4),
        [kCloudRim] = RGB(7, 6, 4),
        [kGlitter] = RGB(7, 7, 6),
        [kInk] = RGB(7, 7, 6),
        [kBar] = RGB(1, 0, 2),
    },
    [kLogoPalette] = {
        [kOutline] = RGB(0, 0, 1),
        [kDepth] = RGB(4, 0, 2),
        [kWhite] = RGB(7, 7, 7),
        [kCream] = RGB(7, 7, 5),
        [kYellow] = RGB(7, 7, 3),
        [kHoney] = RGB(7, 6, 2),
        [kOrange] = RGB(7, 5, 2),
        [kSalmon] = RGB(7, 4, 3),
        [kPink] = RGB(7, 3, 4),
        [kIce] = RGB(5, 7, 7),
        [kAqua] = RGB(2, 6, 7),
        [kAzure] = RGB(1, 4, 7),
        [kSapphire] = RGB(1, 2, 6),
    },
    [kToyPalette] = {
        [kContour] = RGB(1, 0, 1),
        [kLinen] = RGB(7, 7, 7),
        [kSteel] = RGB(5, 5, 6),
        [kSkin] = RGB(7, 5, 4),
        [kLeather] = RGB(4, 2, 1),
        [kBrass] = RGB(7, 7, 2),
    },
};
// clang-format on

void colours_twinkle(uint16_t frame) {
    // White fills the last two places and the first, so the star stays bright for 24 of the
    // cycle's 64 frames.
    static const uint16_t kGlow[] = {RGB(7, 7, 7), RGB(6, 6, 7), RGB(4, 4, 6), RGB(3, 3, 5),
                                     RGB(4, 4, 6), RGB(6, 6, 7), RGB(7, 7, 7), RGB(7, 7, 7)};
    // Each entry lasts eight frames: frame 20 takes entry 2, RGB(4, 4, 6). The cycle divides 65536
    // evenly, so the wrap of `frame` causes no jump.
    colours[kSkyPalette][kTwinkle] = kGlow[frame / 8 % COUNT(kGlow)];
}

void colours_next_paint(void) {
    enum { kPaints = 4, kPaintShades = 3 };
    // One row for each paint, from light to dark. The palette's entries from kLightPaint on must
    // keep that order.
    static const uint16_t kShades[kPaints][kPaintShades] = {
        {RGB(7, 3, 2), RGB(7, 1, 1), RGB(4, 0, 1)},
        {RGB(3, 7, 6), RGB(0, 5, 5), RGB(0, 3, 4)},
        {RGB(7, 7, 4), RGB(7, 6, 0), RGB(5, 3, 0)},
        {RGB(5, 7, 3), RGB(2, 6, 1), RGB(0, 3, 2)},
    };
    static uint16_t next;
    for (uint16_t shade = 0; shade < kPaintShades; ++shade) {
        colours[kToyPalette][kLightPaint + shade] = kShades[next][shade];
    }
    // Moved on after use, so the first call gives row 0 and the fifth gives it again.
    next = (next + 1) % kPaints;
}
