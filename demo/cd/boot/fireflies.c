/*
 * Moves a swarm of sprites in three stages that share `swarm` and `sprites`. Steering changes the
 * speed of one firefly per call, moving applies the speeds and fills in the sprite table, and
 * showing copies that table to video memory. The picture is therefore one move behind if showing
 * comes first in a frame. Initialisation must precede them, as it draws the tiles and links the
 * sprites.
 */
#include "demo/cd/boot/fireflies.h"

#include "demo/cd/boot/layout.h"
#include "demo/common/arithmetic.h"
#include "demo/common/random.h"
#include "demo/common/system.h"

enum { kFireflies = 32 };

// Places and speeds are in 64ths of a pixel.
enum { kFractionBits = 6, kPixel = 1 << kFractionBits };
enum { kWidth = kScreenWidth * kPixel, kHeight = kSkyRows * 8 * kPixel };
enum { kSight = 40 * kPixel, kTopSpeed = kPixel / 2, kWhim = 8 };

typedef struct {
    int16_t x, y;
    int16_t speed_x, speed_y;
} Firefly;

static Firefly swarm[kFireflies];
static Sprite sprites[kFireflies];
static uint16_t next_to_steer;
static uint16_t seed = 1;

// Scales a 15-bit random number: with a limit of 9, the largest, 32767, gives 294903 >> 15 = 8, so
// the limit itself is never reached.
static uint16_t random_below(uint16_t limit) { return multiply(random_next(&seed) >> 1, limit) >> 15; }

static int16_t magnitude(int16_t value) { return value < 0 ? -value : value; }

static int16_t sign(int16_t value) { return (value > 0) - (value < 0); }

static int16_t limited(int16_t speed) {
    // Brakes by 16 instead of cutting off at the limit of 32: a speed of 40 becomes 24.
    return magnitude(speed) > kTopSpeed ? speed - 2 * kWhim * sign(speed) : speed;
}

static int16_t wrapped(int16_t place, int16_t size) {
    // One correction is enough, because a step is far smaller than the area.
    if (place < 0) return place + size;
    return place < size ? place : place - size;
}

static void draw_tiles(void) {
    enum { kGlow = kFireflyGlow, kCore = kFireflyCore };
    // The unlit tile is a single dim pixel, the lit one a bright pixel with four dim ones around
    // it.
    static const uint32_t kRows[2][8] = {
        {0, kGlow << 24},
        {kGlow << 24, kGlow << 28 | kCore << 24 | kGlow << 20, kGlow << 24},
    };
    vdp_dma(to_tile(kFireflyTile), kRows, sizeof kRows);
}

void fireflies_init(void) {
    draw_tiles();
    for (uint16_t i = 0; i < kFireflies; ++i) {
        swarm[i].x = random_below(kWidth);
        swarm[i].y = random_below(kHeight);
        // The last one links to sprite 0, which ends the list for the VDP.
        sprites[i].link = (i + 1) % kFireflies;
    }
}

// Each keeps away from its neighbours and follows its whims.
void fireflies_steer(void) {
    Firefly* const self = &swarm[next_to_steer++ % kFireflies];
    int16_t push_x = random_below(kWhim + 1) - kWhim / 2, push_y = random_below(kWhim + 1) - kWhim / 2;
    // The firefly meets itself here too, but at distance 0 the sign is 0 and nothing is added.
    for (const Firefly* other = swarm; other != swarm + kFireflies; ++other) {
        const int16_t apart_x = self->x - other->x, apart_y = self->y - other->y;
        if (magnitude(apart_x) > kSight || magnitude(apart_y) > kSight) continue;
        push_x += sign(apart_x);
        push_y += sign(apart_y);
    }
    self->speed_x = limited(self->speed_x + push_x);
    self->speed_y = limited(self->speed_y + push_y);
}

void fireflies_move(void) {
    for (uint16_t i = 0; i < kFireflies; ++i) {
        Firefly* const firefly = &swarm[i];
        firefly->x = wrapped(firefly->x + firefly->speed_x, kWidth);
        firefly->y = wrapped(firefly->y + firefly->speed_y, kHeight);
        // Lit for 96 frames out of 256, each firefly 40 frames ahead of the one before it.
        const bool lit = (uint8_t)(vblank_count + i * 40) < 96;
        sprites[i].x = kSpriteOrigin + (firefly->x >> kFractionBits);
        sprites[i].y = kSpriteOrigin + (firefly->y >> kFractionBits);
        sprites[i].cell = PALETTE(kTextPalette) + kFireflyTile + lit;
    }
}

void fireflies_show(void) { vdp_dma(to_vram(kSpriteTable), sprites, sizeof sprites); }
