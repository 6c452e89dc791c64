// The fast renderer: the whole picture at once, from the VDP's state of one moment.
#include "core/copy.h"
#include "core/video/frame.h"
#include "core/video/renderer.h"
#include "core/video/short_list.h"
#include "core/video/tables.h"

// Paints the picture as one byte per pixel, in bands of lines from top to bottom. The window
// layout and both sprite lists are worked out once per frame, and each band reuses them. Within a
// band the layers go on from back to front: background, then the low-priority tiles of planes B
// and A, the low window and low sprites, then the same order again for high priority. The low pass
// over a plane sets its priority tiles aside in a list, which the high pass draws without reading
// the name table again.
uint8_t* VexaDraw2FB;

namespace {

// Widths of 32, 64, 64 and 128 tiles. They have to be powers of two, because columns wrap with a
// mask of width - 1.
constexpr uint8_t FramePlaneWidthLog2[4] = {5, 6, 6, 7};
constexpr int kBandLines = 16;
// The frame loop tests only the top of a band, so a remainder would send the last band past the
// picture.
static_assert(kFrameLines % kBandLines == 0);

struct CellRectangle {
    CellSpan columns;
    CellSpan rows;
};

// A tile that waits for the high pass.
struct HighTile {
    uint16_t name;
    uint16_t position;
    int16_t line;
};

// A scrolled plane shows one more tile each way than the screen has cells.
using HighTiles = ShortList<HighTile, 41 * (kFrameCellRows + 1)>;
// One list per plane, holding a single band's tiles at a time.
HighTiles high_tiles[2];

// The empty parts of a plane mostly repeat one name, which is worth remembering.
class CellPainter {
public:
    explicit CellPainter(LineBand band) : band_(band) {}

    [[gnu::always_inline]] void draw(uint8_t* to, int line, uint32_t name) {
        if (name != empty_name_ && !draw_tile_in_band(to, line, band_, name, name)) empty_name_ = name;
    }

private:
    LineBand band_;
    uint32_t empty_name_ = kNoName;
};

// The rows of cells, placed `raised_by` lines up, that reach into a band.
CellSpan rows_in_band(CellSpan rows, int raised_by, LineBand band) {
    return {std::max(rows.first, (band.top + raised_by) / kCell),
            std::min(rows.end, (band.end - 1 + raised_by) / kCell + 1)};
}

// Each row of tiles scrolls as its top line does.
int row_scroll(Plane plane, int top_line) {
    const bool varies = Vexa.video.reg[kRegMode3] & (kMode3HscrollVaries | kMode3HscrollFine);
    return horizontal_scroll(plane, varies ? std::max(top_line, 0) : 0);
}

void FrameDrawPlane(Plane plane, HighTiles& high, CellRectangle area, LineBand band) {
    const NameTable table(plane, FramePlaneWidthLog2);
    const int vertical_scroll = Vexa.vsram[plane] & 0x1ff;
    // A scroll of 19 gives 3: screen row 0 shows table row 2 and starts at line -3.
    const int raised_by = vertical_scroll % kCell;
    // A raised plane needs one more row, or its last lines would stay uncovered.
    const CellSpan rows = rows_in_band({area.rows.first, area.rows.end + (raised_by != 0)}, raised_by, band);

    CellPainter painter(band);
    for (int row = rows.first; row < rows.end; ++row) {
        const int line = row * kCell - raised_by;
        const uint16_t* names = table.row(vertical_scroll / kCell + row);
        const ScrolledTiles tiles(row_scroll(plane, line), area.columns);
        uint8_t* to = frame_pixel(0, line);

        for (int i = 0; i < tiles.count; ++i) {
            const uint16_t name = names[(tiles.column + i) & (table.width() - 1)];
            const int position = tiles.position + i * kCell;
            if (name & kNamePriority) {
                high.append() = {name, static_cast<uint16_t>(position), static_cast<int16_t>(line)};
            } else {
                painter.draw(to + position, line, name);
            }
        }
    }
}

void FrameDrawHighTiles(const HighTiles& high, LineBand band) {
    CellPainter painter(band);
    for (const HighTile& tile : high)
        painter.draw(frame_pixel(tile.position, tile.line), tile.line, tile.name);
}

// The top left cell gives the whole rectangle its priority.
void FrameDrawWindow(CellRectangle area, Pass pass, LineBand band) {
    // Has to come before the priority test, since an empty rectangle has no top left cell to read.
    if (area.columns.empty() || area.rows.empty()) return;
    if (pass_of(window_names(area.rows.first)[area.columns.first]) != pass) return;

    CellPainter painter(band);
    const CellSpan rows = rows_in_band(area.rows, 0, band);
    for (int row = rows.first; row < rows.end; ++row) {
        const uint16_t* names = window_names(row);
        uint8_t* to = frame_pixel(kLeftPosition, row * kCell);
        for (int column = area.columns.first; column < area.columns.end; ++column) {
            painter.draw(to + column * kCell, row * kCell, names[column]);
        }
    }
}

// The window is a band of rows and a band of columns, either of which may be empty.
struct Layout {
    CellRectangle screen;
    CellRectangle plane_a;
    CellRectangle window_bands[2];
};

// If the window takes all the columns or all the rows, it becomes one screen-sized band and plane
// A gets nothing. Otherwise the two bands overlap where they cross, and both draw the same cells
// there.
Layout lay_out() {
    const CellRectangle screen{{0, screen_cells()}, {0, kFrameCellRows}};
    const WindowSplit columns = split_columns();
    const WindowSplit rows = split_rows(kFrameCellRows);
    if (columns.plane.empty() || rows.plane.empty()) return {screen, {}, {screen, {}}};
    return {
        screen, {columns.plane, rows.plane}, {{screen.columns, rows.window}, {columns.window, screen.rows}}};
}

// Indexed by the value of Pass, so the frame's setup must fill entry 0 for kLow and entry 1 for
// kHigh.
FrameSprites sprites[2];

void draw_window_and_sprites(const Layout& layout, Pass pass, LineBand band) {
    for (const CellRectangle& window : layout.window_bands) FrameDrawWindow(window, pass, band);
    FrameDrawSprites(sprites[static_cast<int>(pass)], band);
}

void draw_band(const Layout& layout, LineBand band) {
    VexaFill32(frame_pixel(0, band.top), background_pixels(),
               (band.end - band.top) * kFastFramePitch / sizeof(PixelQuad));
    // Without this, tiles from earlier bands would pile up in the lists. A tile that straddles two
    // bands is listed again in the second.
    for (HighTiles& high : high_tiles) high.clear();

    FrameDrawPlane(kPlaneB, high_tiles[kPlaneB], layout.screen, band);
    if (!layout.plane_a.columns.empty()) FrameDrawPlane(kPlaneA, high_tiles[kPlaneA], layout.plane_a, band);
    draw_window_and_sprites(layout, Pass::kLow, band);

    FrameDrawHighTiles(high_tiles[kPlaneB], band);
    FrameDrawHighTiles(high_tiles[kPlaneA], band);
    draw_window_and_sprites(layout, Pass::kHigh, band);
}

}  // namespace

void VexaFrameDrawFast() {
    if (!VexaDraw2FB) return;
    // The bands never reach the margin, so it is filled here, whether the display is on or off.
    VexaFill32(VexaDraw2FB, background_pixels(), kFastFrameMargin * kFastFramePitch / sizeof(PixelQuad));
    if (!vdp_display_enabled()) {
        VexaFill32(frame_pixel(0, 0), background_pixels(), kFrameLines * kFastFramePitch / sizeof(PixelQuad));
        return;
    }

    const Layout layout = lay_out();
    FrameChooseSprites(Pass::kLow, screen_end_position(), sprites[0]);
    FrameChooseSprites(Pass::kHigh, screen_end_position(), sprites[1]);
    for (int top = 0; top < kFrameLines; top += kBandLines) draw_band(layout, {top, top + kBandLines});
}
