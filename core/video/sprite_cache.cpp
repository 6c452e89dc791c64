#include "core/video/sprite_cache.h"

#include <algorithm>

#include "core/video/renderer.h"
#include "core/video/tables.h"

namespace {

constexpr int kMaxLines = 240;
constexpr int kMaxCellsOnLine = 40;
constexpr int kOrderBeforeFirst = 31;

enum class Role : uint8_t {
    kDrawn,
    kHidden,      // beside the screen, but it uses up the line's limits all the same
    kMask,        // at X = 0: hides the sprites after it
    kMaskSwitch,  // at X = 1: changes what a mask does
};

struct CachedSprite {
    int16_t top;
    int16_t position;
    uint16_t name;
    uint8_t width;
    uint8_t height;
    Role role;

    int bottom() const { return top + height * kCell; }
    bool off_screen() const { return top > kMaxLines || bottom() <= 0; }
};

ShortList<CachedSprite, kMaxSprites> LineSpriteCache;

// Bit r: a sprite may be drawn on the eight lines of cell row r.
uint32_t LineSpriteRows;

// The cached sprites that bear on one cell row, so that each of its lines need not walk them all.
constexpr int kNoRow = -1;
int nearby_row = kNoRow;
ShortList<const CachedSprite*, kMaxSprites> nearby_sprites;

Role role_of(SpriteEntry entry, int width) {
    if (entry.x() == 0) return Role::kMask;
    if (entry.x() == 1) return Role::kMaskSwitch;
    const bool in_sight = entry.position() + width * kCell > kLeftPosition && entry.position() < kEndPosition;
    return in_sight ? Role::kDrawn : Role::kHidden;
}

// Completes a sprite whose top and size are known.
[[gnu::always_inline]] inline void place(CachedSprite& sprite, SpriteEntry entry) {
    sprite.position = entry.position();
    sprite.name = entry.name();
    sprite.role = role_of(entry, sprite.width);
    if (sprite.role == Role::kDrawn && !sprite.off_screen()) {
        const uint32_t rows = (2u << sprite.height) - 1;  // it may straddle one more than its height
        LineSpriteRows |= rows << std::max(sprite.top / kCell, 0);
    }
}

void parse_all() {
    LineSpriteRows = 0;
    LineSpriteCache.clear();
    for_each_sprite(kMaxSprites, [](SpriteEntry entry) {
        CachedSprite& sprite = LineSpriteCache.append();
        sprite.top = entry.top();
        sprite.width = entry.width();
        sprite.height = entry.height();
        place(sprite, entry);
    });
}

void refresh() {
    int index = 0;
    for_each_sprite(LineSpriteCache.size(),
                    [&index](SpriteEntry entry) { place(LineSpriteCache[index++], entry); });
}

// A mask switch counts from any line of the screen.
void gather_nearby(int row) {
    const int first_line = row * kCell;
    nearby_row = row;
    nearby_sprites.clear();
    for (const CachedSprite& sprite : LineSpriteCache) {
        const bool on_row = sprite.top < first_line + kCell && sprite.bottom() > first_line;
        if (on_row || (sprite.role == Role::kMaskSwitch && !sprite.off_screen()))
            nearby_sprites.append() = &sprite;
    }
}

// A mask ends the line's sprites, unless a switch on another line came before it. Then it only marks a
// cut, which takes effect if a switch follows on this line.
class Masking {
public:
    void pass_switch_elsewhere() { switch_seen_ = true; }

    // These two return whether the line's sprites end here.
    bool meet_mask(const SpriteSlices& slices) {
        if (!switch_seen_) return true;
        if (cut_ != kNoCut) return false;
        if (switch_here_) return true;
        cut_ = slices.size();
        switch_seen_ = false;
        return false;
    }

    bool meet_switch(SpriteSlices& slices) {
        switch_seen_ = true;
        switch_here_ = true;
        if (cut_ == kNoCut) return false;
        // Accurate sprites keep those between the cut and the switch.
        if (!(VexaRenderFlags & kRenderAccurateSprites)) slices.shorten_to(cut_);
        return true;
    }

private:
    static constexpr int kNoCut = -1;
    bool switch_seen_ = false;
    bool switch_here_ = false;
    int cut_ = kNoCut;
};

void select_from_nearby(int line, SpriteSlices& slices) {
    Masking masking;
    int counted = 0;
    int cells = 0;
    for (const CachedSprite* sprite : nearby_sprites) {
        if (line < sprite->top || line >= sprite->bottom()) {
            if (sprite->role == Role::kMaskSwitch) masking.pass_switch_elsewhere();
            continue;
        }
        cells += sprite->width;
        ++counted;
        if (cells > kMaxCellsOnLine || counted > kMaxSpritesOnLine) return;

        if (sprite->role == Role::kDrawn) {
            slices.append() = {.position = sprite->position,
                               .name = sprite->name,
                               .width = sprite->width,
                               .height = sprite->height,
                               .row = static_cast<uint8_t>(line - sprite->top),
                               .order = static_cast<uint8_t>(kOrderBeforeFirst - counted)};
        } else if (sprite->role == Role::kMask) {
            if (masking.meet_mask(slices)) return;
        } else if (sprite->role == Role::kMaskSwitch) {
            if (masking.meet_switch(slices)) return;
        }
    }
}

}  // namespace

void LineSpriteParse(SpriteParse parse) {
    if (parse == SpriteParse::kFull) {
        parse_all();
    } else {
        refresh();
    }
    nearby_row = kNoRow;
    VexaRenderFlags &= ~(kRenderVramWritten | kRenderSpriteTableMoved);
}

void select_sprites(int line, SpriteSlices& slices) {
    if (VexaRenderFlags & (kRenderVramWritten | kRenderSpriteTableMoved)) {
        LineSpriteParse(VexaRenderFlags & kRenderVramWritten ? SpriteParse::kFull : SpriteParse::kRefresh);
    }
    slices.clear();

    const int row = line / kCell;
    if (!(LineSpriteRows >> row & 1)) return;
    if (row != nearby_row) gather_nearby(row);
    select_from_nearby(line, slices);
}

void select_interlaced_sprites(int line, Pass pass, SpriteSlices& slices) {
    const int clip = screen_end_position();
    slices.clear();
    for_each_sprite(kMaxSprites, [&](SpriteEntry entry) {
        const int row = 2 * line - entry.interlaced_top();
        if (row < 0 || row >= entry.height() * kInterlacedTileRows) return;
        if (pass_of(entry.name()) != pass || !entry.near_screen(clip) || slices.full()) return;
        slices.append() = {.position = static_cast<int16_t>(entry.position()),
                           .name = entry.name(),
                           .width = static_cast<uint8_t>(entry.width()),
                           .height = static_cast<uint8_t>(entry.height()),
                           .row = static_cast<uint8_t>(row),
                           .order = 0};
    });
}
