// Tiles, and how a row of one becomes eight pixels. Both renderers spend most of their time here.
#pragma once

#include <bit>
#include <cstdint>

#include "core/machine.h"
#include "core/video/registers.h"
#include "core/video/renderer.h"
#include "core/words.h"

constexpr int kCell = 8;  // pixels each way

// A name says which tile a cell of a plane or a sprite shows, in its low 11 bits, and how.
constexpr uint32_t kNameFlipH = 0x0800;
constexpr uint32_t kNameFlipV = 0x1000;
constexpr uint32_t kNamePalette = 0x6000;
constexpr uint32_t kNamePriority = 0x8000;
constexpr uint32_t kNoName = 0x10000;

// Priority is settled by drawing everything of low priority first.
enum class Pass : uint8_t { kLow, kHigh };

constexpr Pass pass_of(uint32_t name) { return name & kNamePriority ? Pass::kHigh : Pass::kLow; }

// The eight colours of a tile's row, as its two VRAM words lie in host memory. Colour 0 is transparent.
using TileRow = uint32_t;

// Tiles are twice as tall in double-resolution interlace.
constexpr int kPlainTileRows = 8;
constexpr int kInterlacedTileRows = 16;

constexpr int kRowBytes = sizeof(TileRow);

// Addresses wrap inside VRAM, so a whole name may be given for its tile.
template <int Rows = kPlainTileRows>
constexpr uint32_t row_address(uint32_t tile, int row) {
    return (tile * Rows + row) * kRowBytes;
}

inline const alias32* rows_at(uint32_t address) {
    return reinterpret_cast<const alias32*>(&bus_word(Vexa.vram, address % kVramSize));
}

// Four pixels in a word, the leftmost in the lowest byte.
using PixelQuad = uint32_t;

// One at any alignment.
struct [[gnu::packed, gnu::may_alias]] LooseQuad {
    PixelQuad pixels;
};

constexpr PixelQuad four_times(uint8_t pixel) { return pixel * 0x01010101u; }

// What a name's palette adds to each colour. A table is shorter than the multiplication, once a tile.
inline constexpr PixelQuad kPaletteQuads[4] = {0, four_times(0x10), four_times(0x20), four_times(0x30)};
constexpr PixelQuad palette_bits(uint32_t name) { return kPaletteQuads[name >> 13 & 3]; }

inline PixelQuad background_pixels() { return four_times(Vexa.video.reg[kRegBackground] & 0x3f); }

// Only a colour of 0 gains its top bit when 1 is taken from each. The difference here is the complement
// of that subtraction, which saves an instruction.
constexpr bool is_opaque(TileRow row) { return ((0x11111110 - row) | row | 0x77777777) == 0xffffffff; }

// The colour shown `x` pixels from the left.
template <bool Flip>
constexpr uint32_t colour_at(TileRow row, int x) {
    constexpr int kShifts[kCell] = {12, 8, 4, 0, 28, 24, 20, 16};
    return row >> kShifts[Flip ? kCell - 1 - x : x] & 0xf;
}

// The colours of the VRAM word in the low half of `word`, a byte each.
template <bool Flip>
inline PixelQuad spread_colours(uint32_t word) {
    uint32_t pairs = with_top_bits<8>(word & 0xff00, word);
    if constexpr (Flip) {
        pairs = std::rotl(pairs, 8);
        return (pairs | pairs << 4) & four_times(0x0f);
    } else {
        return (pairs | pairs >> 12) & four_times(0x0f);
    }
}

// Draws every colour as itself. `bits` is what goes on top of the colour.
struct PlainPen {
    static constexpr bool kJustStores = true;
    PixelQuad bits;

    void plot(uint8_t* pixel, uint32_t colour) const { *pixel = static_cast<uint8_t>(bits | colour); }
};

// Hands the pen each pixel of a row that is not transparent. `to` may have any alignment.
template <bool Flip, typename Pen>
[[gnu::always_inline]] inline void TileLine(uint8_t* to, TileRow row, Pen pen) {
    if (!row) return;
    if constexpr (Pen::kJustStores) {
        if (is_opaque(row)) [[likely]] {
            auto* quads = reinterpret_cast<LooseQuad*>(to);
            quads[0].pixels = spread_colours<Flip>(Flip ? row >> 16 : row) | pen.bits;
            quads[1].pixels = spread_colours<Flip>(Flip ? row : row >> 16) | pen.bits;
            return;
        }
    }
#pragma GCC unroll 8
    for (int x = 0; x < kCell; ++x) {
        const uint32_t colour = colour_at<Flip>(row, x);
        if (colour) [[likely]] {
            pen.plot(to + x, colour);
        }
    }
}

// A row of the tile that `name` shows, mirrored if it says so.
template <typename Pen>
[[gnu::always_inline]] inline void draw_tile_row(uint8_t* to, TileRow row, uint32_t name, Pen pen) {
    if (name & kNameFlipH) {
        TileLine<true>(to, row, pen);
    } else {
        TileLine<false>(to, row, pen);
    }
}
