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
LineSprites LineSpriteList;

// For accurate sprites: the order of the one that has drawn at each position, or 0.
alignas(PixelQuad) uint8_t LineSpritePrio[kLinePositions];

template <bool Operators, bool Accurate>
struct SpritePen {
    static constexpr bool kJustStores = !Operators && !Accurate;
    PixelQuad bits;
    uint8_t order;  // above 0, and higher for the earlier sprite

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

template <typename Pen>
[[gnu::always_inline]] inline void draw_sprite(const LineSprite& sprite, int line, Pen pen) {
    const LineSprite copy = sprite;  // which the pixels stored cannot alias
    uint32_t address = copy.origin + line * copy.line_step;
    for (uint8_t* to = copy.to; to != copy.end; to += kCell, address += copy.column_step) {
        draw_tile_row(to, *rows_at(address), copy.name, pen);
    }
}

// Backwards, so that within a pass the earlier sprite ends up in front. Accurate sprites go by their
// order instead, which puts the earlier one in front whatever the priorities.
template <bool ShadowHighlight, bool Accurate>
[[gnu::noinline]] void draw_pass(Pass pass) {
    const int line = LineNumber;
    const int count = LineSpriteList.size();
    const PixelQuad shade = starting_shade(pass, ShadowHighlight);
    for (int step = 1; step <= count; ++step) {
        const int index = Accurate ? step - 1 : count - step;
        const LineSprite& sprite = *LineSpriteList[index];
        if (pass_of(sprite.name) != pass) continue;

        const PixelQuad bits = sprite.palette | shade;
        const uint8_t order = count - index;
        if (ShadowHighlight && (sprite.name & kNamePalette) == kNamePalette) {
            draw_sprite(sprite, line, SpritePen<true, Accurate>{bits, order});
        } else {
            draw_sprite(sprite, line, SpritePen<false, Accurate>{bits, order});
        }
    }
}

// Double-resolution interlace reads the table afresh for each pass.
[[gnu::noinline, gnu::cold]] void draw_interlaced_pass(Pass pass) {
    select_interlaced_sprites(LineNumber, pass, LineSpriteList);
    draw_pass<false, false>(pass);
}

// Accurate sprites keep an order for each position, from the low pass to the high one.
[[gnu::noinline]] void draw_accurate_pass(Pass pass, bool shadowHighlight) {
    if (pass == Pass::kLow) std::memset(LineSpritePrio, 0, sizeof LineSpritePrio);
    if (shadowHighlight) {
        draw_pass<true, true>(pass);
    } else {
        draw_pass<false, true>(pass);
    }
}

}  // namespace

void LineDrawSprites(Pass pass, bool shadowHighlight) {
    if (VexaRenderFlags & kRenderInterlacedSprites) {
        draw_interlaced_pass(pass);
        return;
    }

    if (pass == Pass::kLow) select_sprites(LineNumber, LineSpriteList);
    if (LineSpriteList.empty()) return;
    if (VexaRenderFlags & kRenderAccurateSprites) {
        draw_accurate_pass(pass, shadowHighlight);
    } else if (shadowHighlight) {
        draw_pass<true, false>(pass);
    } else {
        draw_pass<false, false>(pass);
    }
}
