// The line renderer's digest of the sprite table, and the choice of the sprites that a line shows.
#pragma once

#include <cstdint>

#include "core/video/short_list.h"
#include "core/video/tiles.h"

// A refresh, for a table that has only moved, keeps each sprite's top and size.
enum class SpriteParse : uint8_t { kFull, kRefresh };
void LineSpriteParse(SpriteParse parse);

// The part of a sprite that lies on one line.
struct SpriteSlice {
    int16_t position;
    uint16_t name;
    uint8_t width;  // in cells, like the height
    uint8_t height;
    uint8_t row;    // counted from the sprite's top on the screen
    uint8_t order;  // above 0, and higher for the earlier sprite
};

constexpr int kMaxSpritesOnLine = 20;
using SpriteSlices = ShortList<SpriteSlice, kMaxSpritesOnLine + 1>;  // interlace allows one more

// Both give the slices in the order of the table. The second reads the table itself, and knows no masks.
void select_sprites(int line, SpriteSlices& slices);
void select_interlaced_sprites(int line, Pass pass, SpriteSlices& slices);
