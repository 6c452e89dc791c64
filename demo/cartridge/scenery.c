/*
 * Paints the two planes once and then moves them line by line. Each paint function fills the
 * shared canvas, cuts it into tiles and lays them on a plane; pieces that lie in the sky bring
 * their own strip of sky, because their tiles replace what paint_sky laid there. The painters also
 * share one random sequence, so the order in scenery_paint shapes the pictures. In each frame
 * scenery_scroll works out the offsets in `scroll`, and scenery_show sends them to video memory.
 * Lines that no band covers keep offset 0, which holds the logo and the sun still.
 */
#include "demo/cartridge/scenery.h"

#include "demo/cartridge/canvas.h"
#include "demo/cartridge/colours.h"
#include "demo/common/arithmetic.h"
#include "demo/common/random.h"
#include "demo/common/sine.h"
#include "demo/common/system.h"

enum { kHorizon = kSeaRow * 8, kSeaLines = (kStatusRow - kSeaRow) * 8 };
enum { kSunColumns = 10, kSunColumn = (kScreenColumns - kSunColumns) / 2, kSunMiddle = kSunColumns * 4 };

static struct { int16_t front, back; } scroll[kScreenHeight];

static uint16_t seed = 0x5ea5;

// Treats the draw as a fraction of 65536: 40000 with a limit of 6 gives 240000 >> 16 = 3.
static uint16_t random_below(uint16_t limit) { return (uint32_t)random_next(&seed) * limit >> 16; }

// Shades blend in stripes, which look the same however a line is scrolled. `level` counts quarter shades.
static uint16_t striped(uint16_t level, uint16_t line) {
    static const uint8_t kThreshold[4] = {0, 2, 1, 3};
    // Level 6 gives shades 1, 2, 1, 2 on four successive lines, an even mixture of both.
    return (level + kThreshold[line & 3]) / 4;
}

// The bands grow narrower towards the horizon.
static uint16_t sky_shade(uint16_t line) {
    const uint16_t level = (line * 20 + (uint16_t)(line * line) / 8) / 128;
    return kNight + striped(level, line);
}

static void begin_with_sky(uint16_t columns, uint16_t first_row, uint16_t rows) {
    canvas_begin(columns, rows);
    // Counting from first_row makes the piece match the sky around it, provided that it is placed
    // on that same row.
    for (uint16_t y = 0; y < rows * 8; ++y) canvas_span(0, columns * 8, y, sky_shade(first_row * 8 + y));
}

static void paint_sky(void) {
    begin_with_sky(1, 0, kSeaRow);
    place_band(canvas_to_block(PALETTE(kSkyPalette)), kPlaneB, 0);
}

// Each row has a tile for each of a few stars, and the stars thin out towards the light.
static void paint_stars(void) {
    enum { kKinds = 4, kRows = 7 };
    for (uint16_t row = 0; row < kRows; ++row) {
        begin_with_sky(kKinds, row, 1);
        for (uint16_t kind = 0; kind < kKinds; ++kind) {
            // Both stay within 1 to 6 in their tile, which leaves a pixel on every side for the
            // arms of the cross.
            const int16_t x = kind * 8 + 1 + random_below(6), y = 1 + random_below(6);
            if (kind == 0 && row < 2) {
                canvas_span(x - 1, x + 2, y, kShallows);
                canvas_column(x, y - 1, y + 2, kShallows);
            }
            canvas_pixel(x, y, kind < 2 ? kTwinkle : kStar);
        }
        const uint16_t first = canvas_to_block(PALETTE(kSkyPalette)).cell;
        // 13 in the top row, 7 in the lowest, fewer if two fall on one cell. The low two bits of
        // count choose the tile and the next one mirrors it.
        for (uint16_t count = 13 - row; count; --count) {
            VDP_COMMAND = to_cell(kPlaneB, random_below(kPlaneColumns), row);
            VDP_DATA = first + count % kKinds + (count & 4 ? kFlipX : 0);
        }
    }
}

static void paint_disc(int16_t centre_y, int16_t radius, uint16_t colour) {
    int16_t half = 0;
    // half only grows as rise shrinks, so each line goes on from the last. With radius 34 it is 6
    // at the top and 35 in the middle. Lines past the canvas's 48 are left out, so the sea cuts
    // the sun off.
    for (int16_t rise = radius; rise >= 0; --rise) {
        while (multiply(half, half) + multiply(rise, rise) < multiply(radius, radius + 1)) ++half;
        canvas_span(kSunMiddle - half, kSunMiddle + half, centre_y - rise, colour);
        const int16_t below = centre_y + rise;
        if (below < kHorizon - kSunRow * 8) canvas_span(kSunMiddle - half, kSunMiddle + half, below, colour);
    }
}

static void paint_sun(void) {
    enum { kCentreY = 37 };
    begin_with_sky(kSunColumns, kSunRow, kSeaRow - kSunRow);
    paint_disc(kCentreY, 34, kGold);
    paint_disc(kCentreY, 31, kSunlight);
    place_block(canvas_to_block(PALETTE(kSkyPalette)), kPlaneB, kSunColumn, kSunRow);
}

// A long evening cloud, lit from below, in a canvas of 12 by 2 tiles.
static void paint_cloud(uint16_t body, uint16_t light, uint16_t rim) {
    static const struct {
        uint8_t left, right;
    } kLines[] = {{38, 48}, {34, 53}, {32, 64}, {21, 68}, {17, 71},
                  {14, 82}, {4, 88},  {0, 96},  {10, 76}, {30, 58}};
    for (uint16_t y = 0; y < COUNT(kLines); ++y) {
        canvas_span(kLines[y].left, kLines[y].right, 2 + y, y < 6 ? body : y < 8 ? light : rim);
    }
    canvas_span(52, 70, 7, light);
    canvas_span(56, 90, 14, light);
}

static void paint_clouds(void) {
    begin_with_sky(12, kHighCloudRow, 2);
    paint_cloud(kPurple, kMauve, kRose);
    const Block high = canvas_to_block(PALETTE(kSkyPalette));
    place_block(high, kPlaneB, 0, kHighCloudRow);
    place_block(high, kPlaneB, 31, kHighCloudRow);
    place_block(high, kPlaneB, 47, kHighCloudRow);

    canvas_begin(12, 2);
    paint_cloud(kFarShade, kCloudLight, kCloudRim);
    const Block low = canvas_to_block(PALETTE(kLandPalette));
    place_block(low, kPlaneA, 24, kLowCloudRow);
    place_block(low, kPlaneA, 52, kLowCloudRow);
}

enum { kIslandLines = (kSeaRow - kIslandRow) * 8 };

typedef struct {
    int16_t x, height;
    uint16_t shade;  // the next colour is its lit side
} Peak;

static void paint_peak(const Peak* peak) {
    int16_t left = peak->x, ridge = peak->x + 1, right = peak->x + 2;
    for (int16_t y = kIslandLines - peak->height; y < kIslandLines; ++y) {
        canvas_span(left, ridge, y, peak->shade + 1);
        canvas_span(ridge, right, y, peak->shade);
        // One draw serves both slopes: each moves out by 1 to 3 pixels a line, 1.75 on average.
        // The ridge goes one pixel left a line for four lines, then 0 to 3 right for four, which
        // makes a jagged crest.
        const uint16_t bits = random_next(&seed);
        left -= 1 + (bits & 1) + (bits >> 1 & bits >> 2 & 1);
        right += 1 + (bits >> 3 & 1) + (bits >> 4 & bits >> 5 & 1);
        ridge += (y + peak->x) & 4 ? -1 : bits >> 6 & 3;
    }
}

// clang-format off
static const char* const kLighthouse[] = {
    "..#..",
    ".###.",
    ".***.",
    ".***.",
    "#####",
    ".+##.",
    ".+##.",
    ".###.",
    ".###.",
    ".+##.",
    "++###",
    "#####",
    "#####",
    0,
};
// clang-format on

static void paint_islands(void) {
    // Far before near, and far enough from the edges for their feet.
    static const Peak kPeaks[] = {
        {74, 34, kFarShade},   {112, 20, kFarShade},  {40, 19, kNearShade}, {88, 13, kNearShade},
        {262, 17, kFarShade},  {308, 38, kFarShade},  {352, 26, kFarShade}, {286, 15, kNearShade},
        {338, 20, kNearShade}, {380, 10, kNearShade}, {466, 14, kFarShade}, {484, 8, kNearShade},
        {226, 5, kNearShade},
    };
    static const Legend kLegend = {[kNearShade] = '#', [kFarLight] = '+', [kGlitter] = '*'};
    canvas_begin(kPlaneColumns, kSeaRow - kIslandRow);
    for (uint16_t i = 0; i < COUNT(kPeaks); ++i) paint_peak(&kPeaks[i]);
    // The 13 lines from 23 end at 35, the top line of the last peak, whose height is 5 of the 40
    // lines.
    canvas_art(225, kIslandLines - 17, kLighthouse, kLegend);
    place_band(canvas_to_block(PALETTE(kLandPalette)), kPlaneA, kIslandRow);
}

static void paint_sea(void) {
    enum { kWidth = 128 };
    static const uint8_t kShades[] = {kAmber,    kCoral, kRose,  kMauve, kPlum,   kPlum,  kShallows,
                                      kShallows, kDeeps, kDeeps, kDeeps, kViolet, kViolet};
    canvas_begin(kWidth / 8, kStatusRow - kSeaRow);
    for (uint16_t y = 0; y < kSeaLines; ++y) {
        const uint8_t* shade = &kShades[2 + striped(y / 2, y)];
        canvas_span(0, kWidth, y, *shade);
        // Nearer waves are longer.
        for (uint16_t waves = y < 24 ? 3 : 1; waves; --waves) {
            const int16_t length = 3 + y / 4 + random_below(6), left = random_below(kWidth - length);
            canvas_span(left, left + length, y, y & 1 ? shade[1] : shade[-2]);
        }
    }
    place_band(canvas_to_block(PALETTE(kSkyPalette)), kPlaneB, kSeaRow);
}

static void paint_glitter(void) {
    enum { kLines = (kShoreRow - kSeaRow) * 8 };
    canvas_begin(kSunColumns, kShoreRow - kSeaRow);
    for (int16_t y = 1; y < kLines; y += y < 26 ? 2 : 3) {
        const int16_t half = 30 - y / 2 - random_below(8), core = half - 5 - y / 4;
        canvas_span(kSunMiddle - half - 4, kSunMiddle + half + 4, y, kCloudLight);
        canvas_span(kSunMiddle - half, kSunMiddle + half, y, y < 30 ? kCloudRim : kCloudLight);
        canvas_span(kSunMiddle - core, kSunMiddle + core, y, kGlitter);
    }
    place_block(canvas_to_block(PALETTE(kLandPalette)), kPlaneA, kSunColumn, kSeaRow);
}

static void paint_shore(void) {
    enum { kWidth = 256, kLines = (kStatusRow - kShoreRow) * 8, kLowestBank = 26 };
    canvas_begin(kWidth / 8, kStatusRow - kShoreRow);
    for (int16_t x = 0; x < kWidth; ++x) {
        // Whole multiples of x inside each sine bring the curves back to their start after 256
        // columns, so the band joins up with itself.
        const int16_t dune = 17 + (sine(x) + sine(x * 3 + 40) / 2) / 32;
        const int16_t bank = 24 + (sine(x * 2 + 90) + sine(x * 5) / 2) / 64;
        const int16_t grass = x & 1 && sine(x * 4) > 40 ? random_below(7) : 0;
        canvas_column(x, dune, bank, kShore);
        canvas_column(x, bank - grass, kLowestBank, kSilhouette);
    }
    for (int16_t y = kLowestBank; y < kLines; ++y) canvas_span(0, kWidth, y, kSilhouette);
    place_band(canvas_to_block(PALETTE(kLandPalette)), kPlaneA, kShoreRow);
}

void scenery_paint(void) {
    vdp_set(kRegMode3, kMode3LineScroll);
    paint_sky();
    paint_stars();
    paint_sun();
    paint_clouds();
    paint_islands();
    paint_sea();
    paint_glitter();
    paint_shore();
}

static void scroll_band(int16_t* line, uint16_t rows, int16_t distance) {
    // Skips the other plane's field each time, so the caller picks the plane by pointing at front
    // or back.
    for (uint16_t left = rows * 8; left; --left, line += 2) *line = -distance;
}

void scenery_scroll(uint32_t distance, uint16_t frame) {
    // Divided while still 32 bits wide, so slow bands run on smoothly when the lower 16 bits wrap.
    scroll_band(&scroll[0].back, kHighCloudRow, distance / 32);
    scroll_band(&scroll[kHighCloudRow * 8].back, kSunRow - kHighCloudRow, distance / 16);
    scroll_band(&scroll[kLowCloudRow * 8].front, kIslandRow - kLowCloudRow, distance / 4);
    scroll_band(&scroll[kIslandRow * 8].front, kSeaRow - kIslandRow, distance / 8);
    scroll_band(&scroll[kShoreRow * 8].front, kStatusRow - kShoreRow, distance);

    // Each line of the sea is a little nearer, and so faster, than the one above.
    uint32_t travelled = distance * 16;
    for (uint16_t y = kHorizon; y < kHorizon + kSeaLines; ++y, travelled += distance) {
        // Line n of the sea moves at (16 + n) / 128 of the shore's speed: 1/8 at the horizon, like
        // the islands, and 87/128 at the bottom.
        scroll[y].back = -(travelled >> 7);
    }
    for (uint16_t y = 0; y < (kShoreRow - kSeaRow) * 8; ++y) {
        // Leaves out the distance, so the glitter stays under the sun. The factor y + 10 grows
        // from 10 to 49, so it sways more widely towards the shore.
        scroll[kHorizon + y].front = multiply(sine(y * 37 - frame * 3), y + 10) >> 10;
    }
}

void scenery_show(void) { vdp_dma(to_vram(kScrollTable), scroll, sizeof scroll); }
