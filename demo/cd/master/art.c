/*
 * Computes the disc's artwork from formulas: a compact disc cut into stamps, a skyline in plain
 * rows, their palettes and a chime. Both paintings work out a colour for each pixel and hand it to
 * set_pixel, which only ORs it in, so the memory must be zero beforehand. Numbers of 16 bits pass
 * through htons, to be stored high byte first.
 */
#include "demo/cd/master/art.h"

#include <arpa/inet.h>
#include <math.h>
#include <stdbool.h>

#include "demo/common/font.h"
#include "demo/common/vdp.h"

static const double kTurn = 2 * M_PI;

enum { kClear, kNavy, kGrey, kSilver, kWhite, kFirstHue, kHues = 11 };
static const uint16_t kPictureColours[kPaletteColours] = {
    0,
    RGB(0, 1, 3),
    RGB(4, 4, 5),
    RGB(6, 6, 7),
    RGB(7, 7, 7),
    RGB(7, 2, 3),
    RGB(7, 4, 2),
    RGB(7, 6, 2),
    RGB(5, 7, 2),
    RGB(2, 7, 3),
    RGB(1, 6, 6),
    RGB(1, 5, 7),
    RGB(2, 3, 7),
    RGB(4, 2, 7),
    RGB(6, 2, 7),
    RGB(7, 2, 5),
};

// The ridges, from far to near, and the glow behind them.
enum { kRidges = 3 };
static const uint16_t kSkylineColours[kPaletteColours] = {
    [1] = RGB(3, 1, 4),
    RGB(1, 0, 3),
    RGB(0, 0, 1),  //
    [kFirstGlowColour] = RGB(4, 1, 3),
    RGB(5, 2, 3),
    RGB(6, 3, 2),
    RGB(7, 5, 2),
};

void choose_colours(Label* label) {
    for (int i = 0; i < kPaletteColours; ++i) {
        label->picture_colours[i] = htons(kPictureColours[i]);
        label->skyline_colours[i] = htons(kSkylineColours[i]);
    }
}

static void set_pixel(uint8_t* pair, int x, int colour) { *pair |= x % 2 ? colour : colour << 4; }

// The name runs round the hub, in letters of twice the font's size.
static bool is_lettering(double turns, double radius) {
    static const char kName[] = "VEXAMOND CD  ";
    enum { kLetters = sizeof kName - 1, kOuterRadius = 44, kScale = 2, kPitch = kGlyphWidth + 1 };
    const int x = (int)(turns * kLetters * kPitch) % (kLetters * kPitch);
    // A bare cast would turn the -0.5 of radius 45 into row 0 and stretch the letters outwards.
    const int y = (int)floor((kOuterRadius - radius) / kScale);
    if (y < 0 || y >= kGlyphHeight || x % kPitch == kGlyphWidth) return false;
    return glyph_row(kName[x / kPitch] - ' ', y)[x % kPitch] == '#';
}

// A compact disc: hole, hub, label and a swirl of rainbow.
static int disc_colour(double x, double y) {
    // Turns grow clockwise from the top. Adding 1.3 keeps them positive, as the remainders below
    // need. At the bottom they jump by one whole turn, after which lettering and rainbow both
    // repeat, so no seam shows.
    const double radius = hypot(x, y), turns = atan2(x, -y) / kTurn + 1.3;
    if (radius < 8 || radius >= 71) return kClear;
    if (radius < 10 || radius >= 70) return kGrey;
    if (radius < 22) return radius >= 16 && radius < 18 ? kGrey : kSilver;
    if (radius < 24 || radius >= 67) return kWhite;
    if (radius < 48) return is_lettering(turns, radius) ? kWhite : kNavy;
    if (radius < 50) return kSilver;
    // Three rainbows a turn, twisted by the radius: at the top, 60 pixels out, (3.9 + 1) * 11 =
    // 53.9 gives hue 9, which is colour 14.
    return kFirstHue + (int)((3 * turns + radius / 60) * kHues) % kHues;
}

void paint_picture(PictureFile* file) {
    const double middle = (kPictureSize - 1) / 2.0;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            // Numbers run from 1 to 81, as the rest of the map keeps the empty stamp 0. Pixel (20,
            // 35) falls into stamp 1 + 2 * 9 + 1 = 20.
            const int stamp = 1 + y / kStampSize * kPictureStamps + x / kStampSize;
            file->map[y / kStampSize][x / kStampSize] = htons(stamp);
            set_pixel(&file->stamps[stamp][stamp_byte(x, y)], x, disc_colour(x - middle, y - middle));
        }
    }
    for (int angle = 0; angle < kAngles; ++angle) {
        file->sines[angle] = htons(lround(sin(angle * kTurn / kAngles) * (1 << kSineBits)));
    }
}

// Whole numbers of waves, so that the two ends meet.
static double ridge_top(int ridge, int x) {
    const double phase = x * kTurn / kSkylineWidth + ridge;
    // The arcsine of a sine is a zigzag with straight slopes. Nearer ridges get fewer and lower
    // peaks.
    const double peaks = asin(sin((7 - 2 * ridge) * phase)) + asin(sin((17 - 4 * ridge) * phase + 2)) / 2;
    return 9 + 3.5 * ridge + (3 - 0.75 * ridge) * peaks + sin(41 * phase) / 2;
}

void paint_skyline(uint8_t* rows) {
    for (int y = 0; y < kSkylineHeight; ++y) {
        for (int x = 0; x < kSkylineWidth; ++x) {
            // Tries the nearest ridge first, so that it hides those behind it. Sky ends up as 0,
            // which paint_glow relies on.
            int colour = kRidges;
            while (colour && y < ridge_top(colour - 1, x)) --colour;
            set_pixel(&rows[(y * kSkylineWidth + x) / 2], x, colour);
        }
    }
}

// The overtones have died away where the loop starts, and are never strong enough to hide the pitch.
void record_chime(uint8_t* sample) {
    enum { kNegative = 0x80, kLoopMark = 0xff, kAmplitude = 96, kAttackBytes = 96 };
    for (int i = 0; i < kSampleEnd; ++i) {
        const double phase = i * kTurn / kSampleCycleBytes;
        const double brightness = pow(fmax(0, 1 - (double)i / kSampleLoop), 2);
        const double wave = sin(phase) + brightness * (0.35 * sin(2 * phase) + 0.15 * sin(4 * phase));
        // Swells from silence over 96 bytes. Peaks stay near 102, so no value reaches -127, which
        // would be stored as 0xff, the loop mark.
        const long value = lround(wave * kAmplitude * fmin(1, (double)i / kAttackBytes));
        sample[i] = value < 0 ? kNegative | -value : value;
    }
    // One mark could be stepped over, since the highest note moves 1.54 bytes a sample. The loop
    // before them, from 4096 to 8128, is 63 whole cycles, so its ends join.
    for (int i = kSampleEnd; i < kSampleBytes; ++i) sample[i] = kLoopMark;
}
