/*
 * Plays one frame of the flight and turns it into a list of hardware sprites. flight_step empties
 * the list, then steers and lets each thing append itself through add_sprite, so the order of its
 * calls decides what covers what. flight_show sends the finished list to video memory. Gems, palms
 * and the boat keep no horizontal position: passing works it out from progress.distance.
 * flight_init must come first, since the sprites name cells that it paints.
 */
#include "demo/cartridge/flight.h"

#include <stdbool.h>

#include "demo/cartridge/colours.h"
#include "demo/cartridge/logo.h"
#include "demo/cartridge/scenery.h"
#include "demo/cartridge/sprite_art.h"
#include "demo/common/music.h"
#include "demo/common/sine.h"
#include "demo/common/system.h"

enum { kSteeringSpeed = 2, kCruisingSpeed = 1, kFullSpeed = 4 };
// A spark lives 31 frames, so that life / 8 runs from 3, the largest picture, down to 0.
enum { kGems = 8, kGemSpacing = 22, kSparks = 32, kSparkLife = 8 * kSparkPoses - 1 };

// Whatever passes by comes round again after this many pixels.
enum { kLap = 512, kOffScreen = 64 };

typedef struct {
    int16_t x, y;
} Point;

// In 1/32 pixels.
typedef struct {
    Point place, speed;
    uint16_t life;
} Spark;

static SpriteArt art;
static Progress progress;
static Point aeroplane = {56, 92};
static bool gem_taken[kGems];
static Spark sparks[kSparks];

static Sprite sprites[kMaxSprites];
static uint16_t sprite_count;

// Those added first are in front.
static void add_sprite(int16_t x, int16_t y, uint8_t size, uint16_t cell) {
    // Nothing of a sprite shows at -32 or less, even of the largest. At most 61 come here in a
    // frame: aeroplane, 32 sparks, 8 gems, 18 palm pieces, boat and glint.
    if (x <= -kPalmPiece || x >= kScreenWidth || y <= -kPalmPiece || y >= kScreenHeight) return;
    Sprite* const sprite = &sprites[sprite_count++];
    sprite->x = kSpriteOrigin + x;
    sprite->y = kSpriteOrigin + y;
    sprite->size = size;
    sprite->link = sprite_count;
    sprite->cell = cell;
}

static int16_t passing(int16_t start, uint16_t distance) {
    // Gives -64 to 447. A start of 250 is at -64 after 314 pixels and at 447 one pixel later, so
    // 64 must cover the widest thing, a palm. The 16 bits may wrap freely, because kLap divides
    // 65536.
    return (uint16_t)(start + kOffScreen - distance) % kLap - kOffScreen;
}

static void throw_spark(int16_t x, int16_t y, int16_t speed_x, int16_t speed_y) {
    static uint16_t oldest;
    // Takes the slots in turn, so the thirty-third spark replaces the first even if that one still
    // glows.
    sparks[oldest++ % kSparks] = (Spark){{x << 5, y << 5}, {speed_x, speed_y}, kSparkLife};
}

static void throw_ring(int16_t x, int16_t y, uint16_t angle_between, uint16_t slowness) {
    // 256 makes a full turn: steps of 16 throw 16 sparks, steps of 52 throw 5.
    for (uint16_t angle = 0; angle < 256; angle += angle_between) {
        throw_spark(x, y, cosine(angle) >> slowness, sine(angle) >> slowness);
    }
}

static void move_sparks(void) {
    for (Spark* spark = sparks; spark != sparks + kSparks; ++spark) {
        if (!spark->life) continue;
        spark->place.x += spark->speed.x;
        spark->place.y += spark->speed.y++;
        add_sprite(spark->place.x >> 5, spark->place.y >> 5, SPRITE_SIZE(1, 1),
                   art.spark + spark->life-- / 8);
    }
}

// On the five notes that suit every chord of the tune.
static void chime(uint16_t step) {
    enum { kC5 = 60 };
    static const uint8_t kScale[kGems] = {0, 2, 4, 7, 9, 12, 14, 16};
    music_cue(kC5 + kScale[step]);
}

static void steer(uint8_t held) {
    enum { kRightmost = kScreenWidth - kAeroplaneWidth, kLowest = kShoreRow * 8 };
    if (held & kLeft && aeroplane.x > 0) aeroplane.x -= kSteeringSpeed;
    if (held & kRight && aeroplane.x < kRightmost) aeroplane.x += kSteeringSpeed;
    if (held & kUp && aeroplane.y > 0) aeroplane.y -= kSteeringSpeed;
    if (held & kDown && aeroplane.y < kLowest) aeroplane.y += kSteeringSpeed;
}

static void fly(Pad pad, uint16_t frame) {
    steer(pad.held);
    progress.distance += pad.held & kButtonB ? kFullSpeed : kCruisingSpeed;
    if (pad.held & kButtonB && frame % 4 == 0) throw_spark(aeroplane.x - 4, aeroplane.y + 5, -96, -12);
    if (pad.pressed & kButtonA) {
        throw_ring(aeroplane.x + 12, aeroplane.y + 4, 16, 1);
        chime(kGems - 1);
    }
    if (pad.pressed & kButtonC) colours_next_paint();

    const int16_t sway = (sine(frame * 2) + 64) >> 7;
    add_sprite(aeroplane.x, aeroplane.y + sway, SPRITE_SIZE(4, 2),
               art.aeroplane[frame / 2 % kAeroplanePoses]);
}

static bool touches_aeroplane(int16_t x, int16_t y) {
    // The picture of a gem fills 13 by 11 pixels at the upper left of its 16 by 16 sprite, so 4
    // pixels are taken off its right and lower sides.
    return x + kGemSize > aeroplane.x + 4 && x < aeroplane.x + kAeroplaneWidth &&
           y + kGemSize > aeroplane.y + 4 && y < aeroplane.y + kAeroplaneHeight;
}

static void move_gems(uint16_t frame) {
    for (uint16_t i = 0; i < kGems; ++i) {
        const int16_t x = passing(250 + i * kGemSpacing, progress.distance);
        const int16_t y = 104 + (sine(i * 24 + frame) >> 2);
        // A taken gem comes back while it is beyond the right edge, ready for the next lap.
        if (x >= kScreenWidth) gem_taken[i] = false;
        if (gem_taken[i]) continue;
        add_sprite(x, y, SPRITE_SIZE(2, 2), art.gem);
        if (!touches_aeroplane(x, y)) continue;
        gem_taken[i] = true;
        ++progress.gems;
        throw_ring(x + 3, y + 2, 52, 2);
        chime(i);
    }
}

static void add_palm(int16_t start, int16_t top, uint16_t flip) {
    const int16_t left = passing(start, progress.distance);
    uint16_t cell = art.palm | flip;
    for (int16_t y = 0; y < kPalmRows * kPalmPiece; y += kPalmPiece) {
        for (int16_t x = 0; x < kPalmColumns * kPalmPiece; x += kPalmPiece, cell += 16) {
            // Mirroring swaps the two columns as well as flipping each piece; kPalmPiece - x does
            // that for exactly two columns.
            add_sprite(left + (flip ? kPalmPiece - x : x), top + y, SPRITE_SIZE(4, 4), cell);
        }
    }
}

// Swells and fades, then rests.
static void add_glint(uint16_t frame) {
    static const uint8_t kPoses[] = {0, 1, 2, 3, 3, 2, 1, 0};
    const uint16_t moment = frame / 4 % 32;
    if (moment < COUNT(kPoses)) add_sprite(kGlintX, kGlintY, SPRITE_SIZE(1, 1), art.spark + kPoses[moment]);
}

void flight_init(void) {
    art = sprite_art_paint();
    colours_next_paint();
}

Progress flight_step(Pad pad, uint16_t frame) {
    sprite_count = 0;
    fly(pad, frame);
    move_sparks();
    move_gems(frame);
    add_palm(372, 106, 0);
    add_palm(402, 124, kFlipX);
    add_palm(116, 116, 0);
    add_sprite(passing(262, progress.distance / 4), 132, SPRITE_SIZE(2, 2), art.boat);
    add_glint(frame);
    // Link 0 ends the list for the video chip. There is an entry to close, since steer keeps the
    // aeroplane on the screen.
    sprites[sprite_count - 1].link = 0;
    return progress;
}

void flight_show(void) { vdp_dma(to_vram(kSpriteTable), sprites, sprite_count * sizeof(Sprite)); }
