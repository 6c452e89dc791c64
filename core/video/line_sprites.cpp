// The line renderer's sprites.
#include <cstring>

#include "core/video/line.h"
#include "core/video/renderer.h"
#include "core/video/sprite_cache.h"
#include "core/video/tables.h"
#include "core/video/tiles.h"

namespace {

// With shadow and highlight on, these colours of the last palette change the pixel under them.
constexpr uint32_t kHighlightOperator = 14;
constexpr uint32_t kShadowOperator = 15;

// Chosen in the low pass, for both.
SpriteSlices LineSpriteList;

// For accurate sprites: the order of the one that has drawn at each position, or 0.
alignas(PixelQuad) uint8_t LineSpritePrio[kLinePositions];

template <bool Operators, bool Accurate>
struct SpritePen {
    static constexpr bool kJustStores = !Operators && !Accurate;
    PixelQuad bits;
    uint8_t order;

    void plot(uint8_t* pixel, uint32_t colour) const {
        uint8_t& owner = LineSpritePrio[pixel - VexaLineBuf];
        if (Accurate && owner) {
            Vexa.video.status |= kStatusSpriteCollision;
            if (owner >= order) return;
        }

        if (Operators && colour == kHighlightOperator) {
            *pixel = (*pixel & ~kPixelShadow) | kPixelHighlight;
        } else if (Operators && colour == kShadowOperator) {
            *pixel |= kPixelShadow | kPixelHighlight;
        } else {
            PlainPen{bits}.plot(pixel, colour);
            if (Accurate) owner = order;
        }
    }
};

template <bool Operators, bool Accurate, int Rows = kPlainTileRows>
void draw_slice(const SpriteSlice& slice, PixelQuad shade) {
    const uint32_t name = slice.name;
    const SpritePen<Operators, Accurate> pen{palette_bits(name) | shade, slice.order};
    const unsigned row = name & kNameFlipV ? slice.height * Rows - 1 - slice.row : slice.row;
    const SpriteColumns columns(name, slice.width, slice.height);

    uint32_t tile = columns.leftmost + row / Rows;
    const int end = slice.position + slice.width * kCell;
    for (int position = slice.position; position != end; position += kCell, tile += columns.step) {
        if (!tile_in_sight(position)) continue;
        draw_tile_row(VexaLineBuf + position, tile_rows<Rows>(tile)[row % Rows], name, pen);
    }
}

template <bool Accurate>
void draw_if_in_pass(const SpriteSlice& slice, Pass pass, bool shadowHighlight) {
    if (pass_of(slice.name) != pass) return;

    const PixelQuad shade = starting_shade(pass, shadowHighlight);
    if (shadowHighlight && (slice.name & kNamePalette) == kNamePalette) {
        draw_slice<true, Accurate>(slice, shade);
    } else {
        draw_slice<false, Accurate>(slice, shade);
    }
}

// Backwards, so that within a pass the earlier sprite ends up in front.
void draw_in_order(Pass pass, bool shadowHighlight) {
    for (int i = LineSpriteList.size() - 1; i >= 0; --i)
        draw_if_in_pass<false>(LineSpriteList[i], pass, shadowHighlight);
}

// Here the earlier sprite is in front whatever the priorities.
void draw_accurately(Pass pass, bool shadowHighlight) {
    if (pass == Pass::kLow) std::memset(LineSpritePrio, 0, sizeof LineSpritePrio);
    for (const SpriteSlice& slice : LineSpriteList) draw_if_in_pass<true>(slice, pass, shadowHighlight);
}

void draw_interlaced(Pass pass) {
    select_interlaced_sprites(LineNumber, pass, LineSpriteList);
    for (int i = LineSpriteList.size() - 1; i >= 0; --i) {
        draw_slice<false, false, kInterlacedTileRows>(LineSpriteList[i], 0);
    }
}

}  // namespace

void LineDrawSprites(Pass pass, bool shadowHighlight) {
    if (VexaRenderFlags & kRenderInterlacedSprites) {
        draw_interlaced(pass);
        return;
    }

    if (pass == Pass::kLow) select_sprites(LineNumber, LineSpriteList);
    if (LineSpriteList.empty()) return;
    if (VexaRenderFlags & kRenderAccurateSprites) {
        draw_accurately(pass, shadowHighlight);
    } else {
        draw_in_order(pass, shadowHighlight);
    }
}
