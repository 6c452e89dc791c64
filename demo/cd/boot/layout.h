// How the screen and the video RAM are shared out.
#pragma once

#include "demo/cd/disc.h"
#include "demo/common/text.h"
#include "demo/common/vdp.h"

enum { kTextPalette, kSkyPalette, kPicturePalette, kSkylinePalette };

// In the text palette. Each of the inks has a font of its own.
enum { kWhite = 1, kGold, kGreen, kInks = kGreen, kShadow, kFireflyGlow, kFireflyCore };

// In cells.
enum { kPictureColumn = 1, kPictureRow = 3 };
enum { kSkylineRows = kSkylineHeight / 8, kSkyRows = kScreenRows - kSkylineRows };

enum {
    kFontsTile = 0,  // the space doubles as the empty tile
    kFireflyTile = kFontsTile + kInks * kFontTiles,
    kSkyTile = kFireflyTile + 2,
    kSkylineTile = kSkyTile + kSkyRows,
    kPictureTile = kSkylineTile + kSkylineBytes / kTileBytes,  // one picture shows while the next arrives
    kPictureTiles = kPictureBytes / kTileBytes,
};
