// The three forms in which a finished line is handed to the front-end.
#include <algorithm>

#include "core/copy.h"
#include "core/palette_cursor.h"
#include "core/video/line.h"
#include "core/video/renderer.h"
#include "core/video/tables.h"

namespace {

constexpr int kColours = std::size(Vexa.cram);
constexpr int kNarrowIndent = (320 - 256) / 2;

const uint8_t* const kLine = VexaLineBuf + kLeftPosition;

int line_width() { return screen_cells() * kCell; }

template <typename Pixel>
Pixel* output_start() {
    const bool centred = !vdp_wide() && !(VexaOptions & kOptionUncentredH32);
    return static_cast<Pixel*>(VexaLineOutPtr) + (centred ? kNarrowIndent : 0);
}

void output_through_line_palette() {
    constexpr int kPixelsAtOnce = 32;  // both widths are multiples of this
    auto palette = PaletteCursor<uint16_t>::over(VexaLinePalette);
    alias16* out = output_start<uint16_t>();
    const uint8_t* end = kLine + line_width();
    for (const uint8_t* in = kLine; in != end; in += kPixelsAtOnce, out += kPixelsAtOnce) {
#pragma GCC unroll kPixelsAtOnce
        for (int x = 0; x < kPixelsAtOnce; ++x) out[x] = palette.colour(in[x]);
    }
}

// Where a 16-bit form keeps its three 3-bit components.
struct ColourLayout {
    int shifts[3];
    uint16_t shadow_mask;  // what is kept of a halved colour
};
constexpr ColourLayout kNativeLayout{{1, 5, 9}, 0x0777};
constexpr ColourLayout kRgb565Layout{{13, 8, 2}, 0x738e};

uint16_t highlighted(uint16_t colour, const ColourLayout& layout) {
    constexpr int kBrightest = 7;
    constexpr int kLift = 2;
    uint16_t result = 0;
    for (const int shift : layout.shifts) {
        result |= std::min((colour >> shift & kBrightest) + kLift, kBrightest) << shift;
    }
    return result;
}

// A pixel with both bits set has been under a sprite's shadow.
void derive_shadows_and_highlights(const ColourLayout& layout) {
    for (int i = 0; i < kColours; ++i) {
        const uint16_t colour = VexaLinePalette[i];
        const uint16_t shadow = colour >> 1 & layout.shadow_mask;
        VexaLinePalette[i | kPixelShadow] = shadow;
        VexaLinePalette[i | kPixelShadow | kPixelHighlight] = shadow;
        VexaLinePalette[i | kPixelHighlight] = highlighted(colour, layout);
    }
}

constexpr uint16_t to_rgb565(uint16_t colour) {
    return (colour & 0x00f) << 12 | (colour & 0x0f0) << 3 | (colour & 0xf00) >> 7;
}

void LineOutRgb565(int shadowHighlight) {
    if (Vexa.m.paletteDirty) {
        std::transform(Vexa.cram, Vexa.cram + kColours, VexaLinePalette, to_rgb565);
        if (shadowHighlight) derive_shadows_and_highlights(kRgb565Layout);
        Vexa.m.paletteDirty = kPaletteClean;
    }
    output_through_line_palette();
}

void LineOutNative16(int shadowHighlight) {
    if (!shadowHighlight) {
        std::transform(kLine, kLine + line_width(), output_start<uint16_t>(),
                       [](uint8_t pixel) { return Vexa.cram[pixel]; });
        return;
    }
    if (Vexa.m.paletteDirty) {
        VexaCopy16(VexaLinePalette, Vexa.cram, kColours);
        derive_shadows_and_highlights(kNativeLayout);
        Vexa.m.paletteDirty = kPaletteClean;
    }
    output_through_line_palette();
}

// An 8-bit screen has one palette for the frame, with room for two more copies of colour RAM. A game
// takes several lines to write a new set of colours, so the copies are made a little after its first write.
constexpr int kFirstCopyLine = 3;
constexpr int kSecondCopyLine = 11;
constexpr int kLastTrackedLine = 221;

int LinePalTrackCount;  // lines since that write

void track_palette() {
    if (!(VexaRenderFlags & kRenderPaletteTracked)) {
        VexaRenderFlags |= kRenderPaletteTracked;
        LinePalTrackCount = 0;
    }
    ++LinePalTrackCount;
    if (LinePalTrackCount == kFirstCopyLine) VexaCopy16(VexaLinePalette, Vexa.cram, kColours);
    if (LinePalTrackCount == kSecondCopyLine) VexaCopy16(VexaLinePalette + kColours, Vexa.cram, kColours);
}

// Short loops: this runs once a line, and has to be fetched again each time.
template <typename Convert>
[[gnu::always_inline]] inline void output_quads(Convert convert) {
    constexpr int kQuadsAtOnce = 8;  // both widths are multiples of this
    const alias32* in = reinterpret_cast<const alias32*>(kLine);
    const alias32* end = reinterpret_cast<const alias32*>(kLine + line_width());
    alias32* out = reinterpret_cast<alias32*>(output_start<uint8_t>());
    for (; in != end; in += kQuadsAtOnce, out += kQuadsAtOnce) {
#pragma GCC unroll kQuadsAtOnce
        for (int i = 0; i < kQuadsAtOnce; ++i) out[i] = convert(in[i]);
    }
}

template <uint8_t Bank>
void output_in_bank() {
    output_quads([](PixelQuad quad) { return quad | four_times(Bank); });
}

// A shadow operator leaves both bits set, and the screen gives the first colour of each palette in that
// bank to its texts. Plain shadow looks the same and keeps the picture out of them.
void output_shadowed() {
    output_quads([](PixelQuad quad) { return quad & ~((quad & four_times(kPixelShadow)) << 1); });
}

void LineOut8(int shadowHighlight) {
    if (shadowHighlight) {
        output_shadowed();
        return;
    }
    if (Vexa.m.paletteDirty == kPaletteWritten && LineNumber <= kLastTrackedLine) track_palette();
    if (!(VexaRenderFlags & kRenderPaletteTracked)) {
        output_in_bank<0>();
    } else if (LinePalTrackCount < kSecondCopyLine) {
        output_in_bank<kColours>();
    } else {
        output_in_bank<2 * kColours>();
    }
}

}  // namespace

void (*VexaLineOutFn)(int shadowHighlight) = LineOutNative16;
void* VexaLineOutPtr = VexaLineBuf + kLinePositions;
alignas(512) uint16_t VexaLinePalette[256];

void VexaLineOutputSelect(int mode) {
    switch (mode) {
        case kLineOutNative16: VexaLineOutFn = LineOutNative16; break;
        case kLineOutRgb565: VexaLineOutFn = LineOutRgb565; break;
        case kLineOut8: VexaLineOutFn = LineOut8; break;
        default: VexaLineOutFn = nullptr; break;
    }
}
