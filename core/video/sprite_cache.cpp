#include "core/video/sprite_cache.h"

#include <algorithm>

#include "core/video/renderer.h"
#include "core/video/tables.h"

namespace {

constexpr int kMaxLines = 240;
constexpr int kMaxCellsOnLine = 40;

constexpr int kMaskSwitchPosition = kMaskPosition + 1;

struct Sprite {
    Sprite() = default;
    Sprite(SpriteEntry entry, int top_line, int tile_rows)
        : top(top_line),
          bottom(top_line + entry.height() * tile_rows),
          width(entry.width()),
          height(entry.height()),
          name(entry.name()),
          position(entry.position()) {}

    int16_t top;
    int16_t bottom;  // the line below it
    uint8_t width;   // in cells, like the height
    uint8_t height;
    uint16_t name;
    int16_t position;
};

// Bit r stands for the eight lines of cell row r.
using RowMask = uint32_t;

// The rows whose lines must take the sprite into account. A mask switch counts from any line of the screen.
RowMask rows_of(const Sprite& sprite) {
    if (sprite.top > kMaxLines || sprite.bottom <= 0) return 0;
    if (sprite.position == kMaskSwitchPosition) return ~RowMask{0};

    const unsigned first = std::max<int>(sprite.top, 0) / kCell;
    const unsigned count = (sprite.bottom - 1u) / kCell + 1 - first;
    return ((1u << count) - 1) << first;
}

struct CachedSprite {
    Sprite sprite;
    RowMask rows;
};

ShortList<CachedSprite, kMaxSprites> LineSpriteCache;
RowMask LineSpriteRows;  // of them all

[[gnu::always_inline]] inline void note_rows(CachedSprite& cached) {
    cached.rows = rows_of(cached.sprite);
    LineSpriteRows |= cached.rows;
}

void parse_all() {
    LineSpriteRows = 0;
    LineSpriteCache.clear();
    for_each_sprite(kMaxSprites, [](SpriteEntry entry) {
        CachedSprite& cached = LineSpriteCache.append();
        cached.sprite = Sprite(entry, entry.top(), kPlainTileRows);
        note_rows(cached);
    });
}

void refresh() {
    int index = 0;
    for_each_sprite(LineSpriteCache.size(), [&index](SpriteEntry entry) {
        CachedSprite& cached = LineSpriteCache[index++];
        cached.sprite.name = entry.name();
        cached.sprite.position = entry.position();
        note_rows(cached);
    });
}

// A sprite beside the screen comes out with no columns.
template <int Rows>
LineSprite prepare(const Sprite& sprite) {
    const SpriteColumns columns(sprite.name, sprite.position, sprite.width, sprite.height);
    const bool upside_down = sprite.name & kNameFlipV;
    const int row_on_line_0 = upside_down ? sprite.bottom - 1 : -sprite.top;
    const int rows_per_line = Rows / kCell;
    return {.to = VexaLineBuf + columns.position,
            .end = VexaLineBuf + columns.end,
            .name = sprite.name,
            .palette = palette_bits(sprite.name),
            .origin = row_address<Rows>(columns.tile, row_on_line_0),
            .line_step = (upside_down ? -rows_per_line : rows_per_line) * kRowBytes,
            .column_step = columns.tile_step * Rows * kRowBytes};
}

enum class Role : uint8_t {
    kDrawn,
    kHidden,      // beside the screen, but it uses up the line's limits all the same
    kMask,        // hides the sprites after it
    kMaskSwitch,  // changes what a mask does
};

Role role_of(const Sprite& sprite) {
    if (sprite.position == kMaskPosition) return Role::kMask;
    if (sprite.position == kMaskSwitchPosition) return Role::kMaskSwitch;
    const bool in_sight =
        sprite.position + sprite.width * kCell > kLeftPosition && sprite.position < kEndPosition;
    return in_sight ? Role::kDrawn : Role::kHidden;
}

// The cached sprites that bear on one cell row, so that each of its lines need not walk them all.
struct NearbySprite {
    LineSprite ready;
    int16_t top;
    uint8_t lines;
    uint8_t width;
    Role role;

    bool covers(int line) const { return static_cast<unsigned>(line - top) < lines; }
};

constexpr int kNoRow = -1;
int nearby_row = kNoRow;
ShortList<NearbySprite, kMaxSprites> nearby_sprites;

[[gnu::noinline]] void gather_nearby(int row) {
    nearby_row = row;
    nearby_sprites.clear();
    const RowMask this_row = 1u << row;
    for (const auto& [sprite, rows] : LineSpriteCache) {
        if (!(rows & this_row)) continue;
        nearby_sprites.append() = {.ready = prepare<kPlainTileRows>(sprite),
                                   .top = sprite.top,
                                   .lines = static_cast<uint8_t>(sprite.bottom - sprite.top),
                                   .width = sprite.width,
                                   .role = role_of(sprite)};
    }
}

// A mask ends the line's sprites, unless a switch on another line came before it. Then it only marks a
// cut, which takes effect if a switch follows on this line.
class Masking {
public:
    void pass_switch_elsewhere() { switch_seen_ = true; }

    // These two return whether the line's sprites end here.
    bool meet_mask(const LineSprites& chosen) {
        if (!switch_seen_) return true;
        if (cut_ != kNoCut) return false;
        if (switch_here_) return true;
        cut_ = chosen.size();
        switch_seen_ = false;
        return false;
    }

    bool meet_switch(LineSprites& chosen) {
        switch_seen_ = true;
        switch_here_ = true;
        if (cut_ == kNoCut) return false;
        // Accurate sprites keep those between the cut and the switch.
        if (!(VexaRenderFlags & kRenderAccurateSprites)) chosen.shorten_to(cut_);
        return true;
    }

private:
    static constexpr int kNoCut = -1;
    bool switch_seen_ = false;
    bool switch_here_ = false;
    int cut_ = kNoCut;
};

void select_from_nearby(int line, LineSprites& chosen) {
    Masking masking;
    int sprites_left = kMaxSpritesOnLine;
    int cells_left = kMaxCellsOnLine;
    for (const NearbySprite& sprite : nearby_sprites) {
        if (!sprite.covers(line)) {
            if (sprite.role == Role::kMaskSwitch) masking.pass_switch_elsewhere();
            continue;
        }
        cells_left -= sprite.width;
        --sprites_left;
        if (cells_left < 0 || sprites_left < 0) return;

        if (sprite.role == Role::kDrawn) [[likely]] {
            chosen.append() = &sprite.ready;
        } else if (sprite.role == Role::kMask) {
            if (masking.meet_mask(chosen)) return;
        } else if (sprite.role == Role::kMaskSwitch) {
            if (masking.meet_switch(chosen)) return;
        }
    }
}

LineSprite interlaced_sprites[kMaxSpritesOnLine + 1];

constexpr uint32_t kAllOfVram = 0x10000;

// A write made since the last line drew its sprites calls for a full parse now, and so does any write
// from now on.
void watch_all_of_vram() {
    if (VexaRenderFlags & kRenderVramWritten) VexaRenderFlags |= kRenderSpriteTableWritten;
    LineSpriteWatch.bytes = kAllOfVram;
}

}  // namespace

SpriteTableWatch LineSpriteWatch = {0, kAllOfVram};

void LineSpriteParse(SpriteParse parse) {
    if (parse == SpriteParse::kFull) {
        parse_all();
        LineSpriteWatch = {sprite_table_address(), kSpriteTableBytes};
    } else {
        refresh();
        LineSpriteWatch.bytes = kAllOfVram;
    }
    nearby_row = kNoRow;
    VexaRenderFlags &= ~(kRenderVramWritten | kRenderSpriteTableWritten | kRenderSpriteTableMoved);
}

void LineSpriteTableMoved() {
    VexaRenderFlags |= kRenderSpriteTableMoved;
    watch_all_of_vram();
}

void LineSpriteTableMayHaveMoved() {
    if (sprite_table_address() != LineSpriteWatch.start) watch_all_of_vram();
}

void select_sprites(int line, LineSprites& chosen) {
    if (VexaRenderFlags & (kRenderSpriteTableWritten | kRenderSpriteTableMoved)) {
        LineSpriteParse(VexaRenderFlags & kRenderSpriteTableWritten ? SpriteParse::kFull
                                                                    : SpriteParse::kRefresh);
    } else {
        // A full parse here would read the table that the cache was read from, unchanged, so the writes
        // elsewhere count as parsed: a move from now on only refreshes.
        VexaRenderFlags &= ~kRenderVramWritten;
    }
    chosen.clear();

    const int row = line / kCell;
    if (!(LineSpriteRows >> row & 1)) return;
    if (row != nearby_row) gather_nearby(row);
    select_from_nearby(line, chosen);
}

void select_interlaced_sprites(int line, Pass pass, LineSprites& chosen) {
    const int clip = screen_end_position();
    chosen.clear();
    for_each_sprite(kMaxSprites, [&](SpriteEntry entry) {
        const Sprite sprite(entry, entry.interlaced_top(), kInterlacedTileRows);
        if (2 * line < sprite.top || 2 * line >= sprite.bottom) return;
        if (pass_of(sprite.name) != pass || !entry.near_screen(clip) || chosen.full()) return;

        LineSprite& ready = interlaced_sprites[chosen.size()];
        ready = prepare<kInterlacedTileRows>(sprite);
        chosen.append() = &ready;
    });
}
