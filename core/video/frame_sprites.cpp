// The fast renderer's sprites, which are drawn whole or not at all.
#include <algorithm>
#include <optional>

#include "core/video/frame.h"

namespace {

// Both ends included.
struct LineRange {
    int top;
    int bottom;

    bool covers(int line) const { return line >= top && line <= bottom; }
};

// The lines on which sprites still show. A mask, a sprite at X = 0, can only take them from the top or
// the bottom; one in the middle waits for others to join it to an end.
class UnmaskedLines {
public:
    bool reach(LineRange sprite) const { return lines_.top < sprite.bottom && sprite.top <= lines_.bottom; }

    void mask(LineRange range) {
        if (waiting_) range = joined(range, *waiting_);

        if (range.covers(lines_.top)) {
            lines_.top = range.bottom + 1;
        } else if (range.covers(lines_.bottom)) {
            lines_.bottom = range.top - 1;
        } else {
            waiting_ = range;
        }
    }

private:
    static LineRange joined(LineRange range, LineRange earlier) {
        if (range.top > earlier.top) {
            if (range.top <= earlier.bottom + 1 && range.bottom >= earlier.bottom) range.top = earlier.top;
        } else if (earlier.top <= range.bottom + 1 && range.bottom < earlier.bottom) {
            range.bottom = earlier.bottom;
        }
        return range;
    }

    LineRange lines_{0, kFrameLines};
    std::optional<LineRange> waiting_;
};

void draw_sprite(SpriteEntry sprite, LineBand band) {
    const uint32_t name = sprite.name();
    const int top = sprite.top();
    const int height = sprite.height();
    const int first_row = std::max(0, (band.top - top) / kCell);
    const int end_row = std::min(height, (band.end - top + kCell - 1) / kCell);
    if (first_row >= end_row) return;
    const SpriteColumns columns(name, sprite.position(), sprite.width(), height);

    for (int row = first_row; row < end_row; ++row) {
        const int line = top + row * kCell;
        uint32_t tile = columns.tile + (name & kNameFlipV ? height - 1 - row : row);
        for (int position = columns.position; position != columns.end; position += kCell) {
            draw_tile_in_band(frame_pixel(position, line), line, band, tile, name);
            tile += columns.tile_step;
        }
    }
}

}  // namespace

void FrameChooseSprites(Pass pass, int clip, FrameSprites& shown) {
    shown.clear();
    UnmaskedLines unmasked;
    for_each_sprite(kMaxSprites, [&](SpriteEntry sprite) {
        const LineRange lines{sprite.top(), sprite.top() + sprite.height() * kCell};
        if (!unmasked.reach(lines)) return;

        if (sprite.position() == kMaskPosition) {
            unmasked.mask(lines);
        } else if (pass_of(sprite.name()) == pass && sprite.near_screen(clip)) {
            shown.append() = {sprite, {lines.top, lines.bottom}};
        }
    });
}

void FrameDrawSprites(const FrameSprites& shown, LineBand band) {
    // Backwards, so that the earlier sprite ends up in front.
    for (int i = shown.size() - 1; i >= 0; --i) {
        const FrameSprite& sprite = shown.begin()[i];
        if (sprite.lines.end > band.top && sprite.lines.top < band.end) draw_sprite(sprite.entry, band);
    }
}
