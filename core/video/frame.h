// What the parts of the fast renderer share. It draws whole tiles into VexaDraw2FB.
#pragma once

#include <cstdint>

#include "core/video/renderer.h"
#include "core/video/tiles.h"

constexpr int kFrameCellRows = 28;  // also when the display has 30
constexpr int kFrameLines = kFrameCellRows * kCell;

// `line` is a line of the screen, from -7 on.
inline uint8_t* frame_pixel(int position, int line) {
    return VexaDraw2FB + (kFastFrameMargin + line) * kFastFramePitch + position;
}

// Draws `tile` with the flips and palette of `name`. Returns false when it is wholly transparent.
bool draw_whole_tile(uint8_t* to, uint32_t tile, uint32_t name);

void FrameDrawSprites(Pass pass, int clip);
