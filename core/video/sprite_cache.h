// The line renderer's digest of the sprite table, and the choice of the sprites that a line shows.
#pragma once

#include <cstdint>

#include "core/video/short_list.h"
#include "core/video/tiles.h"

// A refresh, for a table that has only moved, keeps each sprite's top and size.
enum class SpriteParse : uint8_t { kFull, kRefresh };
void LineSpriteParse(SpriteParse parse);

// A sprite with its flips and clipping worked out, ready to draw on any of its lines.
struct LineSprite {
    uint8_t* to;  // in VexaLineBuf, the first column in sight
    uint8_t* end;
    uint32_t name;
    PixelQuad palette;

    // The address of the row that the first column would show on line 0, and the steps from it.
    uint32_t origin;
    int line_step;
    int column_step;
};

constexpr int kMaxSpritesOnLine = 20;
using LineSprites = ShortList<const LineSprite*, kMaxSpritesOnLine + 1>;  // interlace allows one more

// Both give the sprites in the order of the table, good until the next call. The second reads the table
// itself, and knows no masks.
void select_sprites(int line, LineSprites& chosen);
void select_interlaced_sprites(int line, Pass pass, LineSprites& chosen);
