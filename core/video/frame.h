// What the parts of the fast renderer share. It draws whole tiles into VexaDraw2FB.
#pragma once

#include <cstdint>

#include "core/video/renderer.h"
#include "core/video/short_list.h"
#include "core/video/tables.h"
#include "core/video/tiles.h"

constexpr int kFrameCellRows = 28;  // also when the display has 30
constexpr int kFrameLines = kFrameCellRows * kCell;

// `line` is a line of the screen, from -7 on.
inline uint8_t* frame_pixel(int position, int line) {
    return VexaDraw2FB + (kFastFrameMargin + line) * kFastFramePitch + position;
}

// Lines top to end - 1 of the screen. The frame is drawn a band at a time, all layers of one band while it
// is still in the cache.
struct LineBand {
    int top;
    int end;
};

// Draws the lines of `tile`, placed with its top line at `to`, that fall on `band`, with the flips and
// palette of `name`; `line` is the screen line of its top. Returns false when it is wholly transparent.
bool draw_tile_in_band(uint8_t* to, int line, LineBand band, uint32_t tile, uint32_t name);

// The sprites that one pass shows, in the order in which they are drawn.
using FrameSprites = ShortList<SpriteEntry, kMaxSprites>;
void FrameChooseSprites(Pass pass, int clip, FrameSprites& shown);
void FrameDrawSprites(const FrameSprites& shown, LineBand band);
