// The benchmark's workload: every chip as busy as in a demanding game, in every frame alike.
#include "demo/busy/world.h"
#include "demo/common/music.h"
#include "demo/common/pad.h"
#include "demo/common/random.h"
#include "demo/common/sine.h"
#include "demo/common/system.h"
#include "demo/common/vdp.h"
#include "demo/common/z80.h"

// The ROM header's text fields have fixed widths, hence the blanks that fill them up.
HEADER kHeader = {
    .console = "SEGA MEGA DRIVE ",
    .domestic_title = "VEXAMOND BUSY                                   ",
    .overseas_title = "VEXAMOND BUSY                                   ",
    .regions = "U               ",
};

BLOB(kSong, "busy_song.z80");

// Each set has its own pattern of holes.
enum { kSetTiles = 256, kBackTiles = 0, kFrontTiles = kSetTiles, kActorTiles = 2 * kSetTiles };
enum { kLinesPerInterrupt = 4, kStreamedTiles = 16 };

typedef uint32_t Tile[8];

static Sprite sprites[kActors];
static int16_t scroll[kScreenHeight][2];
static Tile stream[2 * kStreamedTiles];
// A fixed seed, so that the same tiles, planes and colours come out on every run.
static uint16_t seed = 0x1234;
static uint16_t ripple;

// With 80 sprites of 8 bytes, 224 lines of 4 and 16 tiles of 32, that is 640 + 896 + 512. It
// covers the three transfers of on_vblank.
_Static_assert(sizeof sprites + sizeof scroll + kStreamedTiles * sizeof(Tile) == 2048, "DMA in a frame");

static uint32_t opaque_row(void) {
    // Drawn in a statement of its own, because C leaves open which of two calls in one expression
    // runs first.
    const uint32_t left = random_next(&seed);
    // The lowest bit of each 4-bit pixel is set, so no pixel has colour 0, which is transparent.
    // Holes come only from the shape's mask.
    return left << 16 | random_next(&seed) | 0x11111111;
}

// Of a lattice's rows a quarter are solid and a quarter empty, and the others have holes.
static const Tile kLattice = {0xffffffff, 0xfff00fff, 0xff0000ff, 0x00000000,
                              0x00000000, 0xf00ff00f, 0x0ff00ff0, 0xffffffff};
static const Tile kSolid = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
static const Tile kBall = {0x00ffff00, 0x0ffffff0, ~0u, ~0u, ~0u, ~0u, 0x0ffffff0, 0x00ffff00};

static void load_tile_set(uint16_t first, const Tile shape) {
    VDP_COMMAND = to_tile(first);
    for (uint16_t tile = 0; tile < kSetTiles; ++tile) {
        for (uint16_t y = 0; y < 8; ++y) VDP_DATA_LONG = opaque_row() & shape[y];
    }
}

// Any tile of the set, flipped any way and in any palette; one in four is in front of the sprites.
static void fill_plane(uint16_t plane, uint16_t first_tile) {
    VDP_COMMAND = to_vram(plane);
    for (uint16_t i = 0; i < kPlaneColumns * kPlaneRows; ++i) {
        const uint16_t bits = random_next(&seed);
        // The low eight bits choose the tile within the set; they cannot carry into the set's
        // number.
        const uint16_t looks = bits & (PALETTE(3) | kFlipX | kFlipY | (kSetTiles - 1));
        // The product binds first: this tests bits 8 and 9, which `looks` leaves out, so priority
        // does not depend on the tile chosen.
        VDP_DATA = first_tile + looks + (bits & 3 * kSetTiles ? 0 : kInFront);
    }
}

static void load_picture(void) {
    VDP_COMMAND = to_colour(0);
    for (uint16_t i = 0; i < 4 * kPaletteColours; ++i) VDP_DATA = random_next(&seed) & RGB(7, 7, 7);
    load_tile_set(kBackTiles, kSolid);
    load_tile_set(kFrontTiles, kLattice);
    load_tile_set(kActorTiles, kBall);
    fill_plane(kPlaneB, kBackTiles);
    fill_plane(kPlaneA, kFrontTiles);
    // Twice as many tiles as one transfer sends, so that on_vblank can start at any of the first
    // 16.
    for (uint16_t tile = 0; tile < COUNT(stream); ++tile) {
        for (uint16_t y = 0; y < 8; ++y) stream[tile][y] = opaque_row();
    }
}

static void create_sprites(void) {
    for (uint16_t i = 0; i < kActors; ++i) {
        sprites[i].size = SPRITE_SIZE(2, 2);
        // Each sprite links to the next; the last one's 0 ends the list.
        sprites[i].link = i + 1 < kActors ? i + 1 : 0;
        // A sprite of 2 by 2 takes four tiles, so the set serves 64 sprites and then starts again:
        // sprite 70 gets 280 % 256 = 24, which is tile 536.
        sprites[i].cell = (kActorTiles + 4 * i % kSetTiles) | PALETTE(i & 3) | (i & 4 ? kInFront : 0) |
                          (i & 8 ? kFlipX : 0);
    }
}

static void place_sprites(void) {
    for (uint16_t i = 0; i < kActors; ++i) {
        sprites[i].x = kSpriteOrigin + (actors[i].x >> kSubpixelBits);
        sprites[i].y = kSpriteOrigin + (actors[i].y >> kSubpixelBits);
    }
}

static void scroll_lines(uint16_t frame) {
    // A byte, so that the angle wraps by itself. As it starts from the frame, the wave climbs a
    // line each frame.
    uint8_t angle = frame;
    int16_t slant = -frame;
    for (uint16_t line = 0; line < kScreenHeight; ++line) {
        scroll[line][0] = frame + sine(angle++);
        scroll[line][1] = slant++;
    }
}

void on_vblank(void) {
    vdp_dma(to_vram(kSpriteTable), sprites, sizeof sprites);
    vdp_dma(to_vram(kScrollTable), scroll, sizeof scroll);
    // The start moves on one tile a frame, so the first 16 back tiles change constantly. Frame 20
    // sends tiles 4 to 19; the furthest that a transfer reaches is tile 30.
    vdp_dma(to_tile(kBackTiles), stream[vblank_count % kStreamedTiles], kStreamedTiles * sizeof(Tile));
    // Each frame's ripple starts afresh from the frame count, and on_hblank adds one at each
    // interrupt.
    ripple = vblank_count;
    pad_read();
}

__attribute__((interrupt)) void on_hblank(void) {
    // The address is set anew each time, so every write lands on the first vertical scroll entry.
    VDP_COMMAND = to_vertical_scroll();
    VDP_DATA = ++ripple;
}

int main(void) {
    vdp_init();
    pad_init();
    music_start(kSong, kSong_end);
    load_picture();
    world_init();
    create_sprites();

    vdp_set(kRegMode3, kMode3LineScroll);
    // The counter takes one less than the interval: 3 interrupts on every fourth line.
    vdp_set(kRegHblankLines, kLinesPerInterrupt - 1);
    vdp_set(kRegMode1, kMode1Base | kMode1HblankInterrupt);
    vdp_show();
    // The set-up's VDP writes must be over by now, since the handlers set the VDP's address
    // themselves and would divert a transfer under way.
    enable_interrupts();
    for (;;) {
        // Read before the work starts. If the work runs past a vertical blank, the count already
        // differs, world_think is skipped and the next frame begins at once.
        const uint16_t frame = vblank_count;
        world_move();
        place_sprites();
        scroll_lines(frame);
        while (vblank_count == frame) world_think();
    }
}
