// The tables in VRAM that describe a picture, as both renderers read them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/machine.h"
#include "core/video/registers.h"
#include "core/video/tiles.h"

// Also a plane's place in each pair of scroll values.
enum Plane : uint8_t { kPlaneA = 0, kPlaneB = 1 };

// Both renderers draw behind a margin of one cell, so that a tile may begin left of the screen. A
// position counts from the start of that margin.
constexpr int kLeftPosition = kCell;
constexpr int kEndPosition = kLeftPosition + 320;
static_assert(kLineMargin == kLeftPosition && kFastFrameMargin == kLeftPosition);

inline int screen_cells() { return vdp_wide() ? 40 : 32; }
inline int screen_end_position() { return kLeftPosition + screen_cells() * kCell; }

// Addresses here count words. Tables are aligned to their rows, so no row runs over the end of VRAM.
inline const uint16_t* vram_at(uint32_t address) { return &Vexa.vram[address % std::size(Vexa.vram)]; }

// Cells first to end - 1, across or down.
struct CellSpan {
    int first;
    int end;

    int count() const { return end - first; }
    bool empty() const { return first >= end; }
};

// How the window and plane A share one dimension of the screen.
struct WindowSplit {
    CellSpan window;
    CellSpan plane;
};

inline WindowSplit split_at_window_edge(uint8_t setting, int cells_per_step, int cells) {
    const int edge = std::min((setting & kWindowEdge) * cells_per_step, cells);
    const CellSpan before{0, edge};
    const CellSpan after{edge, cells};
    return setting & kWindowAfterEdge ? WindowSplit{after, before} : WindowSplit{before, after};
}

inline WindowSplit split_columns() {
    return split_at_window_edge(Vexa.video.reg[kRegWindowX], 2, screen_cells());
}
inline WindowSplit split_rows(int rows) { return split_at_window_edge(Vexa.video.reg[kRegWindowY], 1, rows); }

inline const uint16_t* window_names(int row) {
    const uint32_t base = Vexa.video.reg[kRegWindow];
    return vram_at(vdp_wide() ? (base & 0x3c) * 0x200 + row * 64 : (base & 0x3e) * 0x200 + row * 32);
}

class NameTable {
public:
    // The renderers disagree about the prohibited width code 2, so each brings its own widths.
    NameTable(Plane plane, const uint8_t (&widths_log2)[4]) {
        // No table holds more names, which limits the height of the wide ones and keeps all inside VRAM.
        constexpr uint32_t kTableNames = 4096;
        static constexpr uint8_t kHeightCodesAllowed[4] = {3, 1, 0, 0};
        const uint8_t* reg = Vexa.video.reg;
        const unsigned width_code = reg[kRegPlaneSize] & 3;
        const unsigned height_code = reg[kRegPlaneSize] >> 4 & kHeightCodesAllowed[width_code];

        names_ = vram_at(((plane == kPlaneA ? reg[kRegPlaneA] >> 3 : reg[kRegPlaneB]) & 7) * kTableNames);
        width_log2_ = widths_log2[width_code];
        row_mask_ = height_code << 5 | 31;
    }

    unsigned width() const { return 1u << width_log2_; }
    const uint16_t* row(unsigned row) const { return names_ + ((row & row_mask_) << width_log2_); }

private:
    const uint16_t* names_;
    unsigned width_log2_;
    unsigned row_mask_;
};

// The table has a pair of values for every line.
inline int horizontal_scroll(Plane plane, int line) {
    return *vram_at(Vexa.video.reg[kRegHscroll] * 0x200 + 2 * line + plane);
}

// The tiles of a scrolled plane that cover a span of the screen's cells.
struct ScrolledTiles {
    ScrolledTiles(int scroll, CellSpan cells)
        : straddling(scroll % kCell != 0),
          count(cells.count() + straddling),
          column((-scroll >> 3) + cells.first),
          position(((scroll - 1) & 7) + 1 + cells.first * kCell) {}

    bool straddling;  // the first one begins left of the span
    int count;
    unsigned column;  // of the first one in the plane, before wrapping
    int position;     // of the first one
};

constexpr int kMaxSprites = 80;
constexpr int kMaxSpriteCells = 4;  // each way
constexpr int kSpriteOrigin = 128;  // the coordinates of the screen's top left corner

// A sprite at X = 0 is a mask, which hides others.
constexpr int kMaskPosition = kLeftPosition - kSpriteOrigin;

// An entry of the sprite table.
class SpriteEntry {
public:
    SpriteEntry() = default;
    explicit SpriteEntry(const uint16_t* words) : words_(words) {}

    int top() const { return (words_[0] & 0x1ff) - kSpriteOrigin; }
    int interlaced_top() const { return (words_[0] & 0x3ff) - 2 * kSpriteOrigin; }
    int width() const { return (words_[1] >> 10 & 3) + 1; }  // in cells, like the height
    int height() const { return (words_[1] >> 8 & 3) + 1; }
    unsigned link() const { return words_[1] & 0x7f; }
    uint16_t name() const { return words_[2]; }
    int position() const { return (words_[3] & 0x1ff) - kSpriteOrigin + kLeftPosition; }

    // Whether the widest sprite would reach the screen from here.
    bool near_screen(int clip) const {
        return position() > kLeftPosition - kMaxSpriteCells * kCell && position() < clip;
    }

private:
    const uint16_t* words_;
};

// In bytes, like the VDP's addresses.
inline uint32_t sprite_table_address() {
    return (Vexa.video.reg[kRegSprites] & (vdp_wide() ? 0x7e : 0x7f)) * 0x200;
}

// Follows the links from entry 0, which may run in a circle, through `limit` entries at most.
template <typename Visit>
void for_each_sprite(int limit, Visit visit) {
    const uint32_t base = sprite_table_address() / 2;
    unsigned number = 0;
    for (int i = 0; i < limit; ++i) {
        const SpriteEntry entry(vram_at(base + 4 * number));
        visit(entry);
        number = entry.link();
        if (number == 0) break;
    }
}

// The columns of a sprite that show on the widest screen. Its tiles are numbered down each column in turn.
struct SpriteColumns {
    SpriteColumns(uint32_t name, int left, int width, int height)
        : position(left),
          end(left + width * kCell),
          tile(name & kNameFlipH ? name + (width - 1) * height : name),
          tile_step(name & kNameFlipH ? -height : height) {
        if (end <= kLeftPosition || position >= kEndPosition) {
            position = end = 0;
            return;
        }
        for (; position <= 0; position += kCell) tile += tile_step;
        while (end - kCell >= kEndPosition) end -= kCell;
    }

    int position;  // of the first column
    int end;
    uint32_t tile;  // at the top of the first column, before any vertical flip
    int tile_step;
};
