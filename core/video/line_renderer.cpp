// The line renderer's entry points.
#include "core/video/line.h"
#include "core/video/renderer.h"
#include "core/video/sprite_cache.h"
#include "core/video/tables.h"

alignas(PixelQuad) uint8_t VexaLineBuf[kLinePositions + 1280];
uint32_t VexaRenderFlags;
int LineNumber;

namespace {

int LineSkipCount;

// Code that runs once a line finds itself out of the cache each time, so it is kept short.
void fill_line(PixelQuad pixels) {
    alias32* quads = reinterpret_cast<alias32*>(VexaLineBuf);
#pragma GCC unroll 8
    for (int i = kLeftPosition / 4; i < kEndPosition / 4; ++i) quads[i] = pixels;
}

void draw_layers(bool shadowHighlight) {
    VexaRenderFlags &= ~(kRenderPlaneAllHigh | kRenderLineUnshadowed);
    draw_low_planes(shadowHighlight);
    LineDrawSprites(Pass::kLow, shadowHighlight);
    draw_high_planes(shadowHighlight);
    LineDrawSprites(Pass::kHigh, shadowHighlight);
}

}  // namespace

void LineFrameBegin() {
    // Only accurate sprites can see a collision; otherwise one is always reported.
    if (VexaOptions & kOptionAccurateSprites) {
        VexaRenderFlags = kRenderAccurateSprites;
        Vexa.video.status &= ~kStatusSpriteCollision;
    } else {
        VexaRenderFlags = 0;
        Vexa.video.status |= kStatusSpriteCollision;
    }
    if (vdp_double_interlace()) VexaRenderFlags |= kRenderInterlacedSprites;
    if (Vexa.m.paletteDirty) Vexa.m.paletteDirty = kPaletteStale;

    LineSpriteParse(SpriteParse::kFull);
    LineSkipCount = 0;
}

int VexaLineDraw(int line) {
    if (LineSkipCount > 0) {
        --LineSkipCount;
        return 0;
    }
    LineNumber = line;

    const bool shadowHighlight = vdp_shadow_highlight();
    fill_line(background_pixels() | starting_shade(Pass::kLow, shadowHighlight));
    if (vdp_display_enabled()) draw_layers(shadowHighlight);

    if (VexaLineOutFn) VexaLineOutFn(shadowHighlight);
    LineSkipCount = VexaLineHook(line, VexaLineOutPtr);
    return 0;
}
