// The line renderer's two scroll planes and its window.
#include <algorithm>
#include <cstring>

#include "core/video/line.h"
#include "core/video/renderer.h"
#include "core/video/tables.h"
#include "core/video/tiles.h"

namespace {

constexpr uint8_t LinePlaneWidthLog2[4] = {5, 6, 5, 7};
constexpr int kMaxRows = 32;  // more than any screen has
constexpr int kMaxTilesOnLine = 41;

// A tile row that waits for the high pass.
struct HighTile {
    uint8_t* to;
    TileRow row;
    uint32_t name;
};

struct HighTiles {
    HighTile tiles[kMaxTilesOnLine];
    HighTile* end = tiles;

    bool empty() const { return end == tiles; }
};

HighTiles LineHighTilesA;
HighTiles LineHighTilesB;
WindowSplit line_split;

// Lifts the planes' shadow, but not one that a sprite has cast, which has the highlight bit too.
void unshadow(uint8_t* pixels, int count) {
    auto* quads = reinterpret_cast<LooseQuad*>(pixels);
    for (int i = 0; i < count / 4; ++i) quads[i].pixels &= quads[i].pixels >> 1 | ~four_times(kPixelShadow);
}

// Picks from each tile the row that this line crosses.
template <int Rows>
class RowPicker {
public:
    explicit RowPicker(unsigned y)
        : upright_(rows_at(row_address<Rows>(0, y % Rows))),
          flipped_(rows_at(row_address<Rows>(0, ~y % Rows))) {}

    TileRow operator()(uint32_t name) const {
        const alias32* in_tile_0 = name & kNameFlipV ? flipped_ : upright_;
        return in_tile_0[row_address<Rows>(name, 0) % kVramSize / kRowBytes];
    }

private:
    const alias32* upright_;
    const alias32* flipped_;
};

// The low pass over a plane, from left to right.
template <int Rows, bool ShadowHighlight>
class PlaneSweep {
public:
    PlaneSweep(int position, HighTiles& high) : to_(VexaLineBuf + position), next_high_(high.tiles) {}

    // Draws consecutive names of one row of the plane, whose empty parts mostly repeat one name.
    [[gnu::always_inline]] void draw(const uint16_t* names, const uint16_t* end, RowPicker<Rows> pick_row) {
        uint32_t empty_name = kNoName;
        do {
            // Widened with its sign, the priority bit can be tested for nothing.
            const uint32_t name = static_cast<int16_t>(*names);
            if (name != empty_name && !draw_tile(name, pick_row(name))) empty_name = name;
            to_ += kCell;
        } while (++names != end);
    }

    HighTile* high_end() const { return next_high_; }

private:
    // Interlaced planes cast no shadow.
    static constexpr PixelQuad kShade =
        Rows == kPlainTileRows ? starting_shade(Pass::kLow, ShadowHighlight) : 0;

    // Returns false for a tile without effect. Even an empty one has some, if it can lift a shadow.
    [[gnu::always_inline]] bool draw_tile(uint32_t name, TileRow row) {
        if (name & kNamePriority) {
            if (!row && !ShadowHighlight) return false;
            *next_high_++ = {to_, row, name};
        } else {
            if (!row) return false;
            draw_tile_row(to_, row, name, PlainPen{palette_bits(name) | kShade});
        }
        return true;
    }

    uint8_t* to_;
    HighTile* next_high_;
};

[[gnu::always_inline]] inline int line_scroll(Plane plane) {
    const uint8_t mode = Vexa.video.reg[kRegMode3];
    if (!(mode & kMode3HscrollVaries)) return horizontal_scroll(plane, 0);
    return horizontal_scroll(plane, mode & kMode3HscrollFine ? LineNumber : LineNumber & -kCell);
}

// These two return how many tiles the plane has on the line.
template <int Rows, bool ShadowHighlight>
[[gnu::noinline]] int draw_scrolled_as_one(Plane plane, HighTiles& high, CellSpan cells) {
    const NameTable table(plane, LinePlaneWidthLog2);
    const ScrolledTiles tiles(line_scroll(plane), cells);
    const unsigned y = Vexa.vsram[plane] + LineNumber * (Rows / kCell);
    const uint16_t* row = table.row(y / Rows);
    const RowPicker<Rows> pick_row(y);
    PlaneSweep<Rows, ShadowHighlight> sweep(tiles.position, high);

    // In runs that end at the plane's right edge.
    const int width = table.width();
    int first = tiles.column & (width - 1);
    for (int end = first + tiles.count; end > 0; end -= width, first = 0) {
        sweep.draw(row + first, row + std::min(end, width), pick_row);
    }
    high.end = sweep.high_end();
    return tiles.count;
}

// The tile that straddles the left edge of the screen has no scroll value of its own, and takes its
// neighbour's.
template <bool ShadowHighlight>
[[gnu::noinline]] int LineDrawPlaneColumns(Plane plane, HighTiles& high, CellSpan cells) {
    const NameTable table(plane, LinePlaneWidthLog2);
    const ScrolledTiles tiles(line_scroll(plane), cells);
    const int line = LineNumber;
    PlaneSweep<kPlainTileRows, ShadowHighlight> sweep(tiles.position, high);

    const uint16_t* scrolls = Vexa.vsram + plane;
    unsigned column = tiles.column;
    for (int cell = cells.first - tiles.straddling; cell < cells.end; ++cell, ++column) {
        const unsigned y = scrolls[std::max(cell, 0) & ~1] + line;
        const uint16_t* name = table.row(y / kCell) + (column & (table.width() - 1));
        sweep.draw(name, name + 1, RowPicker<kPlainTileRows>(y));
    }
    high.end = sweep.high_end();
    return tiles.count;
}

template <bool ShadowHighlight>
void LineDrawPlane(Plane plane, HighTiles& high, CellSpan cells) {
    // Interlace knows neither columns nor a window on the left.
    if (vdp_double_interlace()) {
        draw_scrolled_as_one<kInterlacedTileRows, ShadowHighlight>(plane, high, {0, cells.end});
        return;
    }

    const int tiles = Vexa.video.reg[kRegMode3] & kMode3VscrollColumns
                          ? LineDrawPlaneColumns<ShadowHighlight>(plane, high, cells)
                          : draw_scrolled_as_one<kPlainTileRows, ShadowHighlight>(plane, high, cells);
    if (ShadowHighlight && high.end == high.tiles + tiles) VexaRenderFlags |= kRenderPlaneAllHigh;
}

// Every high-priority tile, even an empty one, lifts the shadow from its cell.
void unshadow_high_tiles(const HighTiles& high) {
    if (VexaRenderFlags & kRenderLineUnshadowed) return;

    if (VexaRenderFlags & kRenderPlaneAllHigh) {
        unshadow(VexaLineBuf + kLeftPosition, kEndPosition - kLeftPosition);
        VexaRenderFlags |= kRenderLineUnshadowed;
    } else {
        for (const HighTile* tile = high.tiles; tile != high.end; ++tile) unshadow(tile->to, kCell);
    }
}

// Leaves the line from screen pixel `clip_x` on as it was. Only the last tile can reach that far, so
// putting one cell back is cheaper than testing each.
void LineDrawHighTiles(const HighTiles& high, bool shadowHighlight, int clip_x) {
    if (high.empty()) return;
    if (shadowHighlight) unshadow_high_tiles(high);

    uint8_t* clip = VexaLineBuf + kLeftPosition + clip_x;
    uint8_t beyond_clip[kCell];
    std::memcpy(beyond_clip, clip, kCell);

    const HighTile* end = high.end;
    for (const HighTile* tile = high.tiles; tile != end; ++tile) {
        draw_tile_row(tile->to, tile->row, tile->name, PlainPen{palette_bits(tile->name)});
    }
    std::memcpy(clip, beyond_clip, kCell);
}

// A window mostly has one priority throughout. Until it shows both, its first cell speaks for the line.
void LineDrawWindow(CellSpan cells, Pass pass, bool shadowHighlight) {
    const uint16_t* names = window_names(LineNumber / kCell);
    if (!(VexaRenderFlags & kRenderWindowMixed) && pass_of(names[cells.first]) != pass) return;

    const RowPicker<kPlainTileRows> pick_row(LineNumber);
    const PixelQuad shade = starting_shade(pass, shadowHighlight);
    const bool unshadows = pass == Pass::kHigh && shadowHighlight;
    for (int cell = cells.first; cell < cells.end; ++cell) {
        const uint32_t name = names[cell];
        if (pass_of(name) != pass) {
            VexaRenderFlags |= kRenderWindowMixed;
            continue;
        }
        uint8_t* to = VexaLineBuf + kLeftPosition + cell * kCell;
        if (unshadows) unshadow(to, kCell);
        draw_tile_row(to, pick_row(name), name, PlainPen{palette_bits(name) | shade});
    }
}

WindowSplit split_line() {
    const CellSpan band = split_rows(kMaxRows).window;
    const int row = LineNumber / kCell;
    if (row >= band.first && row < band.end) return {.window = {0, screen_cells()}, .plane = {0, 0}};
    return split_columns();
}

}  // namespace

void draw_low_planes(bool shadowHighlight) {
    line_split = split_line();
    const auto draw_plane = shadowHighlight ? LineDrawPlane<true> : LineDrawPlane<false>;
    draw_plane(kPlaneB, LineHighTilesB, {0, screen_cells()});
    if (!line_split.plane.empty()) draw_plane(kPlaneA, LineHighTilesA, line_split.plane);
    if (!line_split.window.empty()) LineDrawWindow(line_split.window, Pass::kLow, shadowHighlight);
}

void draw_high_planes(bool shadowHighlight) {
    LineDrawHighTiles(LineHighTilesB, shadowHighlight, screen_cells() * kCell);
    if (!line_split.plane.empty()) {
        LineDrawHighTiles(LineHighTilesA, shadowHighlight, line_split.plane.end * kCell);
    }
    if (!line_split.window.empty()) LineDrawWindow(line_split.window, Pass::kHigh, shadowHighlight);
}
