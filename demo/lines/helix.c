#include "demo/lines/helix.h"

#include "demo/common/arithmetic.h"
#include "demo/common/sine.h"
#include "demo/common/system.h"
#include "demo/common/vdp.h"

enum { kBallSize = 16, kShades = 7, kSpacing = 6, kStrandPalette = 2 };
enum { kMiddle = (kScreenWidth - kBallSize) / 2, kReach = 136 };

static Sprite sprites[kBalls];

// From the highlight to the rim.
static const uint16_t kStrandShades[2][kShades] = {
    {RGB(7, 7, 6), RGB(7, 6, 3), RGB(7, 5, 1), RGB(6, 3, 0), RGB(5, 2, 0), RGB(4, 1, 0), RGB(2, 0, 0)},
    {RGB(6, 7, 7), RGB(3, 6, 7), RGB(1, 5, 7), RGB(0, 3, 6), RGB(0, 2, 5), RGB(0, 1, 4), RGB(0, 0, 2)},
};

// Lit from the upper left: the shade grows with the distance from a point there. Distances are in
// half pixels from the middle.
static uint16_t ball_pixel(int16_t x, int16_t y) {
    const int16_t dx = 2 * x + 1 - kBallSize, dy = 2 * y + 1 - kBallSize;
    if (multiply(dx, dx) + multiply(dy, dy) >= kBallSize * kBallSize) return 0;
    const int16_t hx = dx + 6, hy = dy + 6;
    const int32_t shade = (multiply(hx, hx) + multiply(hy, hy)) >> 6;
    return 1 + (shade < kShades - 1 ? shade : kShades - 1);
}

// A sprite's tiles run down each column.
static void paint_ball(uint16_t first_tile) {
    VDP_COMMAND = to_tile(first_tile);
    for (uint16_t tile = 0; tile < kBallTiles; ++tile) {
        for (uint16_t y = 0; y < 8; ++y) {
            uint32_t row = 0;
            for (uint16_t x = 0; x < 8; ++x) row = row << 4 | ball_pixel(tile / 2 * 8 + x, tile % 2 * 8 + y);
            VDP_DATA_LONG = row;
        }
    }
}

static void paint_shades(void) {
    for (uint16_t strand = 0; strand < 2; ++strand) {
        VDP_COMMAND = to_colour((kStrandPalette + strand) * kPaletteColours + 1);
        for (uint16_t shade = 0; shade < kShades; ++shade) VDP_DATA = kStrandShades[strand][shade];
    }
}

void helix_init(uint16_t first_tile) {
    paint_ball(first_tile);
    paint_shades();
    for (uint16_t i = 0; i < kBalls; ++i) {
        sprites[i].size = SPRITE_SIZE(2, 2);
        sprites[i].link = i + 1 < kBalls ? i + 1 : 0;
        sprites[i].cell = first_tile | PALETTE(kStrandPalette + (i & 1));
        sprites[i].y = kSpriteOrigin + i / 2 * kSpacing + 4;
    }
}

// The two strands are half a turn apart, and each ball a little further round than the one above.
void helix_step(uint16_t frame) {
    for (uint16_t i = 0; i < kBalls; ++i) {
        const uint8_t angle = i / 2 * 8 + frame * 2 + (i & 1) * 128;
        sprites[i].x = kSpriteOrigin + kMiddle + (multiply(sine(angle), kReach) >> 7);
        sprites[i].cell = (sprites[i].cell & ~kInFront) | (cosine(angle) > 0 ? kInFront : 0);
    }
}

void helix_show(void) { vdp_dma(to_vram(kSpriteTable), sprites, sizeof sprites); }
