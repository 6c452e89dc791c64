// The name in block letters, with a cut diamond for its O.
#include "demo/cartridge/logo.h"

#include "demo/cartridge/canvas.h"
#include "demo/cartridge/colours.h"
#include "demo/common/arithmetic.h"
#include "demo/common/system.h"

// The letters fill the first 32 of the canvas's 40 lines and, from x = 3, its pixels up to 270 of
// 272.
enum { kColumns = 34, kRows = 5, kPlaneRow = 2 };
enum { kLeft = 3, kHeight = 32 };

// A shape with a level top and bottom.
typedef struct {
    // Runs from top to the line before bottom. A bottom of 0 ends a letter's list, and bottom must
    // exceed top, as their difference divides the slopes.
    uint8_t top, bottom;
    uint8_t top_left, top_right;
    uint8_t bottom_left, bottom_right;
    uint8_t colour;  // 0 for the letters' gradient
} Stroke;

#define BOX(left, right, top, bottom) \
    { top, bottom, left, right, left, right, 0 }
#define SLANT(from, to, width, bottom) \
    { 0, bottom, from, from + width, to, to + width, 0 }

typedef struct {
    uint8_t advance;
    // logo_paint stops at a bottom of 0, so at most eight of the nine may be filled.
    Stroke strokes[9];  // up to the first empty one
} Letter;

static const Letter kName[] = {
    {32, {SLANT(0, 11, 9, 32), SLANT(22, 11, 9, 32)}},
    {27, {BOX(1, 9, 0, 32), BOX(9, 25, 0, 7), BOX(9, 22, 12, 19), BOX(9, 25, 25, 32)}},
    {33, {SLANT(0, 21, 10, 32), SLANT(21, 0, 10, 32)}},
    {35, {SLANT(11, 0, 9, 32), SLANT(11, 22, 9, 32), BOX(9, 23, 21, 27)}},
    {37, {BOX(0, 8, 0, 32), BOX(27, 35, 0, 32), SLANT(1, 14, 8, 24), SLANT(26, 13, 8, 24)}},
    {42,
     {{0, 11, 8, 15, 0, 10, kIce},
      {0, 11, 15, 25, 10, 30, kWhite},
      {0, 11, 25, 32, 30, 40, kAqua},
      {0, 11, 15, 25, 20, 20, kIce},
      {11, 32, 0, 10, 19, 20, kAzure},
      {11, 32, 10, 30, 20, 20, kAqua},
      {11, 32, 30, 40, 20, 21, kSapphire}}},
    {33, {BOX(0, 8, 0, 32), BOX(21, 29, 0, 32), SLANT(0, 20, 9, 32)}},
    {28,
     {BOX(0, 8, 0, 32),
      {0, 7, 8, 21, 8, 28, 0},
      {7, 10, 17, 28, 20, 28, 0},
      BOX(20, 28, 10, 22),
      {22, 25, 20, 28, 17, 28, 0},
      {25, 32, 8, 28, 8, 21, 0}}},
};

// clang-format off
static const uint8_t kGradient[kHeight] = {
    kWhite,  kWhite,  kWhite,  kCream,  kWhite,  kCream,  kCream,  kCream,
    kYellow, kCream,  kYellow, kYellow, kYellow, kHoney,  kYellow, kHoney,
    kHoney,  kHoney,  kOrange, kHoney,  kOrange, kOrange, kOrange, kSalmon,
    kOrange, kSalmon, kSalmon, kSalmon, kPink,   kSalmon, kPink,   kPink,
};
// clang-format on

// In 1/256 pixels a line.
static int16_t slope(int16_t from, int16_t to, uint16_t lines) {
    // Only differences of zero or more reach divide, so a slant and its mirror image lean by equal
    // steps.
    if (to < from) return -slope(to, from, lines);
    return divide((to - from) << 8, lines).quotient;
}

static void paint_stroke(const Stroke* stroke, int16_t x) {
    const uint16_t lines = stroke->bottom - stroke->top;
    const int16_t left_slope = slope(stroke->top_left, stroke->bottom_left, lines);
    const int16_t right_slope = slope(stroke->top_right, stroke->bottom_right, lines);
    int16_t left = (stroke->top_left << 8) + 128, right = (stroke->top_right << 8) + 128;
    for (int16_t y = stroke->top; y < stroke->bottom; ++y, left += left_slope, right += right_slope) {
        canvas_span(x + (left >> 8), x + (right >> 8), y, stroke->colour ? stroke->colour : kGradient[y]);
    }
}

void logo_paint(void) {
    canvas_begin(kColumns, kRows);
    int16_t x = kLeft;
    for (const Letter* letter = kName; letter != kName + COUNT(kName); ++letter) {
        // Later strokes cover earlier ones.
        for (const Stroke* stroke = letter->strokes; stroke->bottom; ++stroke) paint_stroke(stroke, x);
        x += letter->advance;
    }
    // Waits until the whole name is on the canvas, so that neighbouring letters are treated as one
    // picture.
    canvas_extrude(kDepth, kOutline);
    place_block(canvas_to_block(PALETTE(kLogoPalette)), kPlaneA, (kScreenColumns - kColumns) / 2, kPlaneRow);
}
