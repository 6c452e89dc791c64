// What the parts of the line renderer share. They all draw line LineNumber into VexaLineBuf.
#pragma once

#include <cstdint>

#include "core/video/renderer.h"
#include "core/video/tiles.h"

extern int LineNumber;

// With shadow and highlight on, whatever has low priority starts out in shadow.
constexpr PixelQuad starting_shade(Pass pass, bool shadowHighlight) {
    return shadowHighlight && pass == Pass::kLow ? four_times(kPixelShadow) : 0;
}

// Planes B and A and the window. The high pass draws what the low pass has put aside.
void draw_low_planes(bool shadowHighlight);
void draw_high_planes(bool shadowHighlight);

void LineDrawSprites(Pass pass, bool shadowHighlight);
