// The four palettes. Colour 0 of each is transparent.
#pragma once

#include "demo/common/vdp.h"

enum { kSkyPalette = 0, kLandPalette = 1, kLogoPalette = 2, kToyPalette = 3 };

// The sky has ten shades, from the zenith down to the horizon, and the sea mirrors them.
enum { kNight = 1, kIndigo, kViolet, kPurple, kPlum, kMauve, kRose, kCoral, kAmber, kGold };
enum { kSunlight = kGold + 1, kStar, kTwinkle, kShallows, kDeeps };

enum {
    kSilhouette = 1,
    kShore,
    kNearShade,
    kNearLight,
    kFarShade,
    kFarLight,
    kCloudLight,
    kCloudRim,
    kGlitter,
    kInk,
    kBar,
};

enum {
    kOutline = 1,
    kDepth,
    kWhite,
    kCream,
    kYellow,
    kHoney,
    kOrange,
    kSalmon,
    kPink,
    kIce,
    kAqua,
    kAzure,
    kSapphire,
};

enum { kContour = 1, kLinen, kSteel, kSkin, kLeather, kBrass, kLightPaint, kPaint, kDarkPaint };

// What colour RAM is given in each vertical blank.
extern uint16_t colours[4][kPaletteColours];

void colours_twinkle(uint16_t frame);
void colours_next_paint(void);
