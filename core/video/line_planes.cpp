// The line renderer's two scroll planes and its window.
#include <algorithm>
#include <cstring>

#include "core/video/line.h"
#include "core/video/renderer.h"
#include "core/video/tables.h"
#include "core/video/tiles.h"

namespace {

constexpr uint8_t LinePlaneWidthLog2[4] = {5, 6, 5, 7};
constexpr int kMaxRows = 32;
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
    for (uint8_t* quad = pixels; quad != pixels + count; quad += sizeof(PixelQuad)) {
        const auto old = load_le<PixelQuad>(quad);
        store_le(quad, old & (old >> 1 | ~four_times(kPixelShadow)));
    }
}

// Picks from each tile the row that this line crosses.
template <int Rows>
class RowPicker {
public:
    explicit RowPicker(unsigned y) : upright_(y % Rows), flipped_(Rows - 1 - upright_) {}

    TileRow operator()(uint32_t name) const {
        return tile_rows<Rows>(name)[name & kNameFlipV ? flipped_ : upright_];
    }

private:
    unsigned upright_;
    unsigned flipped_;
};

// The low pass over a plane, from left to right.
class PlaneSweep {
public:
    PlaneSweep(int position, PixelQuad shade, HighTiles& high)
        : to_(VexaLineBuf + position), shade_(shade), next_high_(high.tiles) {}

    template <int Rows>
    [[gnu::always_inline]] void draw_next(uint32_t name, RowPicker<Rows> pick_row) {
        const TileRow row = pick_row(name);
        if (name & kNamePriority) {
            *next_high_++ = {to_, row, name};
        } else {
            draw_tile_row(to_, row, name, PlainPen{palette_bits(name) | shade_});
        }
        to_ += kCell;
    }

    HighTile* high_end() const { return next_high_; }

private:
    uint8_t* to_;
    PixelQuad shade_;
    HighTile* next_high_;
};

// `y` is the line of the plane to show.
template <int Rows>
[[gnu::noinline]] HighTile* draw_plane_line(const NameTable& table, unsigned y, const ScrolledTiles& tiles,
                                            PlaneSweep sweep) {
    const uint16_t* row = table.row(y / Rows);
    const RowPicker<Rows> pick_row(y);

    // In runs that end at the plane's right edge.
    unsigned column = tiles.column & (table.width() - 1);
    for (unsigned left = tiles.count; left > 0; column = 0) {
        const unsigned run = std::min(left, table.width() - column);
        const uint16_t* end = row + column + run;
        for (const uint16_t* name = row + column; name != end; ++name) sweep.draw_next(*name, pick_row);
        left -= run;
    }
    return sweep.high_end();
}

// The tile that straddles the left edge of the screen has no scroll value of its own, and takes its
// neighbour's.
[[gnu::noinline]] HighTile* LineDrawPlaneColumns(Plane plane, NameTable table, int first_cell,
                                                 ScrolledTiles tiles, PlaneSweep sweep) {
    const int line = LineNumber;
    int cell = first_cell - tiles.straddling;
    for (int i = 0; i < tiles.count; ++i, ++cell) {
        const unsigned y = Vexa.vsram[(std::max(cell, 0) & ~1) + plane] + line;
        const uint16_t name = table.row(y / kCell)[(tiles.column + i) & (table.width() - 1)];
        sweep.draw_next(name, RowPicker<kPlainTileRows>(y));
    }
    return sweep.high_end();
}

int line_scroll(Plane plane) {
    const uint8_t mode = Vexa.video.reg[kRegMode3];
    if (!(mode & kMode3HscrollVaries)) return horizontal_scroll(plane, 0);
    return horizontal_scroll(plane, mode & kMode3HscrollFine ? LineNumber : LineNumber & -kCell);
}

void LineDrawPlane(Plane plane, bool shadowHighlight, HighTiles& high, CellSpan cells) {
    const NameTable table(plane, LinePlaneWidthLog2);
    const int scroll = line_scroll(plane);

    // Interlace knows neither shadows, nor columns, nor a window on the left.
    if (vdp_double_interlace()) {
        const ScrolledTiles tiles(scroll, {0, cells.end});
        high.end = draw_plane_line<kInterlacedTileRows>(table, Vexa.vsram[plane] + 2 * LineNumber, tiles,
                                                        PlaneSweep(tiles.position, 0, high));
        return;
    }

    const ScrolledTiles tiles(scroll, cells);
    const PlaneSweep sweep(tiles.position, starting_shade(Pass::kLow, shadowHighlight), high);
    if (Vexa.video.reg[kRegMode3] & kMode3VscrollColumns) {
        high.end = LineDrawPlaneColumns(plane, table, cells.first, tiles, sweep);
    } else {
        high.end = draw_plane_line<kPlainTileRows>(table, Vexa.vsram[plane] + LineNumber, tiles, sweep);
    }
    if (high.end - high.tiles == tiles.count) VexaRenderFlags |= kRenderPlaneAllHigh;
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

// Draws nothing from screen pixel `clip_x` on; only the last tile can reach that far.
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
    LineDrawPlane(kPlaneB, shadowHighlight, LineHighTilesB, {0, screen_cells()});
    if (!line_split.plane.empty()) LineDrawPlane(kPlaneA, shadowHighlight, LineHighTilesA, line_split.plane);
    if (!line_split.window.empty()) LineDrawWindow(line_split.window, Pass::kLow, shadowHighlight);
}

void draw_high_planes(bool shadowHighlight) {
    LineDrawHighTiles(LineHighTilesB, shadowHighlight, screen_cells() * kCell);
    if (!line_split.plane.empty())
        LineDrawHighTiles(LineHighTilesA, shadowHighlight, line_split.plane.end * kCell);
    if (!line_split.window.empty()) LineDrawWindow(line_split.window, Pass::kHigh, shadowHighlight);
}
