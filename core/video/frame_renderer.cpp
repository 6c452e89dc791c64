// The fast renderer: the whole picture at once, from the VDP's state of one moment.
#include "core/copy.h"
#include "core/video/frame.h"
#include "core/video/renderer.h"
#include "core/video/short_list.h"
#include "core/video/tables.h"

uint8_t* VexaDraw2FB;

namespace {

constexpr uint8_t FramePlaneWidthLog2[4] = {5, 6, 6, 7};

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
HighTiles high_tiles[2];

template <bool Flip>
[[gnu::always_inline]] inline void draw_rows(uint8_t* to, int pitch, const alias32* rows, PlainPen pen) {
    for (const alias32* row = rows; row != rows + kCell; ++row, to += pitch) TileLine<Flip>(to, *row, pen);
}

// The empty parts of a plane mostly repeat one name, which is worth remembering.
class CellPainter {
public:
    bool known_empty(uint32_t name) const { return name == empty_name_; }

    void draw(uint8_t* to, uint32_t name) {
        if (!known_empty(name) && !draw_whole_tile(to, name, name)) empty_name_ = name;
    }

private:
    uint32_t empty_name_ = kNoName;
};

// Each row of tiles scrolls as its top line does.
int row_scroll(Plane plane, int top_line) {
    const bool varies = Vexa.video.reg[kRegMode3] & (kMode3HscrollVaries | kMode3HscrollFine);
    return horizontal_scroll(plane, varies ? std::max(top_line, 0) : 0);
}

void FrameDrawPlane(Plane plane, HighTiles& high, CellRectangle area) {
    const NameTable table(plane, FramePlaneWidthLog2);
    const int vertical_scroll = Vexa.vsram[plane] & 0x1ff;
    const int raised_by = vertical_scroll % kCell;
    const int end_row = area.rows.end + (raised_by != 0);

    CellPainter painter;
    for (int row = area.rows.first; row < end_row; ++row) {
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
                painter.draw(to + position, name);
            }
        }
    }
}

void FrameDrawHighTiles(const HighTiles& high) {
    CellPainter painter;
    for (const HighTile& tile : high) painter.draw(frame_pixel(tile.position, tile.line), tile.name);
}

// The top left cell gives the whole rectangle its priority.
void FrameDrawWindow(CellRectangle area, Pass pass) {
    if (area.columns.empty() || area.rows.empty()) return;
    if (pass_of(window_names(area.rows.first)[area.columns.first]) != pass) return;

    CellPainter painter;
    for (int row = area.rows.first; row < area.rows.end; ++row) {
        const uint16_t* names = window_names(row);
        uint8_t* to = frame_pixel(kLeftPosition, row * kCell);
        for (int column = area.columns.first; column < area.columns.end; ++column) {
            painter.draw(to + column * kCell, names[column]);
        }
    }
}

// The window is a band of rows and a band of columns, either of which may be empty.
struct Layout {
    CellRectangle screen;
    CellRectangle plane_a;
    CellRectangle window_bands[2];
};

Layout lay_out() {
    const CellRectangle screen{{0, screen_cells()}, {0, kFrameCellRows}};
    const WindowSplit columns = split_columns();
    const WindowSplit rows = split_rows(kFrameCellRows);
    if (columns.plane.empty() || rows.plane.empty()) return {screen, {}, {screen, {}}};
    return {
        screen, {columns.plane, rows.plane}, {{screen.columns, rows.window}, {columns.window, screen.rows}}};
}

void draw_window_and_sprites(const Layout& layout, Pass pass) {
    for (const CellRectangle& band : layout.window_bands) FrameDrawWindow(band, pass);
    FrameDrawSprites(pass, screen_end_position());
}

}  // namespace

bool draw_whole_tile(uint8_t* to, uint32_t tile, uint32_t name) {
    const alias32* rows = rows_at(row_address(tile, 0));
    if (!rows[0] && std::count(rows, rows + kCell, 0) == kCell) return false;

    int pitch = kFastFramePitch;
    if (name & kNameFlipV) {
        to += (kCell - 1) * pitch;
        pitch = -pitch;
    }
    const PlainPen pen{palette_bits(name)};
    if (name & kNameFlipH) {
        draw_rows<true>(to, pitch, rows, pen);
    } else {
        draw_rows<false>(to, pitch, rows, pen);
    }
    return true;
}

void VexaFrameDrawFast() {
    if (!VexaDraw2FB) return;
    VexaFill32(VexaDraw2FB, background_pixels(),
               (kFastFrameMargin + kFrameLines) * kFastFramePitch / sizeof(PixelQuad));
    if (!vdp_display_enabled()) return;

    const Layout layout = lay_out();
    for (HighTiles& high : high_tiles) high.clear();

    FrameDrawPlane(kPlaneB, high_tiles[kPlaneB], layout.screen);
    if (!layout.plane_a.columns.empty()) FrameDrawPlane(kPlaneA, high_tiles[kPlaneA], layout.plane_a);
    draw_window_and_sprites(layout, Pass::kLow);

    FrameDrawHighTiles(high_tiles[kPlaneB]);
    FrameDrawHighTiles(high_tiles[kPlaneA]);
    draw_window_and_sprites(layout, Pass::kHigh);
}
