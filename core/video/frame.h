// What the parts of the fast renderer share. It draws whole tiles into VexaDraw2FB.
#pragma once

#include <algorithm>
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

template <bool Flip>
[[gnu::always_inline]] inline void draw_rows(uint8_t* to, const alias32* row, int step, int count,
                                             PlainPen pen) {
    for (; count > 0; --count, row += step, to += kFastFramePitch) TileLine<Flip>(to, *row, pen);
}

// Draws the lines of `tile`, placed with its top line at `to`, that fall on `band`, with the flips and
// palette of `name`; `line` is the screen line of its top. Returns false when it is wholly transparent.
[[gnu::always_inline]] inline bool draw_tile_in_band(uint8_t* to, int line, LineBand band, uint32_t tile,
                                                     uint32_t name) {
    const alias32* rows = rows_at(row_address(tile, 0));
    if (!rows[0] && std::count(rows, rows + kCell, 0) == kCell) return false;

    const int first = std::max(band.top - line, 0);
    const int count = std::min(band.end - line, kCell) - first;
    const alias32* row = rows + first;
    int step = 1;
    if (name & kNameFlipV) {
        row = rows + kCell - 1 - first;
        step = -1;
    }
    to += first * kFastFramePitch;
    const PlainPen pen{palette_bits(name)};
    if (name & kNameFlipH) {
        draw_rows<true>(to, row, step, count, pen);
    } else {
        draw_rows<false>(to, row, step, count, pen);
    }
    return true;
}

// The sprites that one pass shows, in the order in which they are drawn.
struct FrameSprite {
    SpriteEntry entry;
    LineBand lines;
};
using FrameSprites = ShortList<FrameSprite, kMaxSprites>;
void FrameChooseSprites(Pass pass, int clip, FrameSprites& shown);
void FrameDrawSprites(const FrameSprites& shown, LineBand band);
