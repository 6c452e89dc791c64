/*
 * Draws each sprite picture on the shared canvas and gives back its first cell. The pictures come
 * from text, in which a legend ties characters to colour numbers, apart from the palm, which is
 * computed. sprite_art_paint takes them one after another: canvas_begin starts a new picture, so
 * the canvas must be turned into tiles before the next one begins. The two poses of the aeroplane
 * share one canvas, the second painted over the first.
 */
#include "demo/cartridge/sprite_art.h"

#include "demo/cartridge/canvas.h"
#include "demo/cartridge/colours.h"
#include "demo/common/system.h"

// The index is a colour number of the palette, the value its character. A blank paints colour 0
// and so erases; a full stop has no entry and leaves the pixel as it was.
static const Legend kToyLegend = {
    [0] = ' ',        [kContour] = '#', [kLinen] = 'w',      [kSteel] = 'g', [kSkin] = 's',
    [kLeather] = 'b', [kBrass] = 'y',   [kLightPaint] = 'L', [kPaint] = 'P', [kDarkPaint] = 'D',
};
static const Legend kLogoLegend = {
    [kOutline] = '#', [kWhite] = 'w', [kCream] = 'c', [kYellow] = 'y',
    [kIce] = 'i',     [kAqua] = 'a',  [kAzure] = 'z', [kSapphire] = 's',
};
static const Legend kLandLegend = {
    [kShore] = '#', [kNearLight] = '+', [kCloudLight] = 'r', [kCloudRim] = 'l'};

// clang-format off
static const char* const kAeroplane[] = {
    "..............###########.......",
    ".............#wwwwwwwwwww#......",
    ".###.........#ggggggggggg#......",
    "#LLP#.....###.##b#####b##.......",
    "#LPPP#...#bbb#..b.....b.........",
    "#wwww#...#bsg#..b.....b.........",
    "#PPPPP#yyyyss#..b.....b####.....",
    ".#PPPP###########LLLLLLLLww#....",
    "#ggggLLLLLLLLLLLLPPPPPPPPwwg##..",
    ".####PPPPPPPwwPPPPPPPPPPPwwgyy#.",
    "....##DDPPPPwwPPPPPPPPPPPggg##..",
    "......###DDDDD#########DDgg#....",
    ".........####wwwwwwwwww####.....",
    "............#ggggggggg#.#.......",
    ".............#########.#g#......",
    "........................#.......",
    0,
};
// Each is painted over the one before, which its blanks wipe out.
static const char* const kPropellers[kAeroplanePoses][14] = {
    {"g", "w", "w", "w", "g", ".", ".", ".", "g", "w", "w", "w", "g", 0},
    {" ", " ", " ", "g", "w", ".", ".", ".", "w", "g", " ", " ", " ", 0},
};

static const char* const kGem[] = {
    "...#######...",
    "..#iiwwwaa#..",
    ".#iiwwiwwaa#.",
    "#iiwwiiiwwaa#",
    "#zzzaaaaasss#",
    ".#zzaaaaass#.",
    "..#zzaaass#..",
    "...#zaaas#...",
    "....#zas#....",
    ".....#a#.....",
    "......#......",
    0,
};

// Four tiles side by side, the smallest first, so that art.spark plus a pose names the right one.
static const char* const kSparks[] = {
    "...........................c....",
    "...................y.......c....",
    "...........y.......c......ywy...",
    "...c......ywy....ycwcy..ccwwwcc.",
    "...........y.......c......ywy...",
    "...................y.......c....",
    "...........................c....",
    0,
};

static const char* const kBoat[] = {
    ".......#........",
    ".......#l.......",
    "......r#l.......",
    "......r#ll......",
    ".....rr#ll......",
    ".....rr#lll.....",
    "....rrr#lll.....",
    "....rrr#llll....",
    "...rrrr#llll....",
    "..rrrrr#lllll...",
    ".......#........",
    ".##############.",
    "..###########...",
    "................",
    "...++++++++.....",
    0,
};
// clang-format on

// Rises from the crown and sinks under its own weight, with leaves that hang from it. In 1/16 pixels.
static void paint_frond(int16_t x, int16_t y, int16_t step, int16_t rise, int16_t length) {
    for (int16_t i = 0; i < length; ++i) {
        // Even steps hang leaves that are longest half way along, odd ones short stubs of 2: at
        // step 14 of 30 the leaf is 3 + 14 / 2 = 10 pixels.
        const int16_t from_an_end = i < length - i ? i : length - i;
        const int16_t leaf = i & 1 ? 2 : 3 + from_an_end / 2;
        canvas_column(x >> 4, y >> 4, (y >> 4) + leaf, kSilhouette);
        x += step;
        y -= rise;
        // A loss of 1 and 2 in turn bends the frond. A rise of 17 lasts 12 steps, which lift it by
        // 108 / 16, nearly 7 pixels, before it sinks.
        rise -= 1 + (i & 1);
    }
}

static void paint_palm(void) {
    enum { kCrownX = 33, kCrownY = 22, kHeight = kPalmRows * kPalmPiece };
    static const struct {
        int8_t step, rise, length;
    } kFronds[] = {{16, 17, 30}, {-16, 19, 31}, {11, 30, 29}, {-10, 31, 28},
                   {16, 3, 22},  {-16, 4, 24},  {10, -8, 15}, {-10, -7, 16}};
    for (int16_t y = 0; y < kHeight - kCrownY; ++y) {
        // The trunk leans: x goes from 32 at the crown to 22 at the foot, 73 lines below. An extra
        // pixel on every fourth line makes its rings.
        const int16_t x = kCrownX - 1 - (uint16_t)(y * (150 - y)) / 512;
        canvas_span(x, x + 3 + y / 32 + (y % 4 == 0), kCrownY + y, kSilhouette);
    }
    for (uint16_t i = 0; i < COUNT(kFronds); ++i) {
        paint_frond(kCrownX << 4, kCrownY << 4, kFronds[i].step, kFronds[i].rise, kFronds[i].length);
    }
}

static uint16_t small_sprite(const char* const* art, const Legend legend, uint16_t palette) {
    canvas_begin(2, 2);
    canvas_art(0, 0, art, legend);
    return canvas_to_block(PALETTE(palette)).cell;
}

SpriteArt sprite_art_paint(void) {
    SpriteArt art;
    canvas_begin(kAeroplaneWidth / 8, kAeroplaneHeight / 8);
    canvas_art(0, 0, kAeroplane, kToyLegend);
    for (uint16_t pose = 0; pose < kAeroplanePoses; ++pose) {
        // Must follow the aeroplane, and the poses must keep their order, as the second has the
        // blanks that remove the first.
        canvas_art(29, 3, kPropellers[pose], kToyLegend);
        art.aeroplane[pose] = canvas_to_block(PALETTE(kToyPalette)).cell;
    }
    art.gem = small_sprite(kGem, kLogoLegend, kLogoPalette);
    art.boat = small_sprite(kBoat, kLandLegend, kLandPalette);

    canvas_begin(kSparkPoses, 1);
    canvas_art(0, 0, kSparks, kLogoLegend);
    art.spark = canvas_to_block(PALETTE(kLogoPalette)).cell;

    canvas_begin(kPalmColumns * kPalmPiece / 8, kPalmRows * kPalmPiece / 8);
    paint_palm();
    // add_palm counts on each 32 by 32 piece having 16 cells in a row, piece after piece from the
    // left and then downwards.
    art.palm = canvas_to_sprites(PALETTE(kLandPalette));
    return art;
}
