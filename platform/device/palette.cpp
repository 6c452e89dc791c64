/*
 * Converts the console's colour RAM to RGB565 and loads it into the 8-bit screen's palette. The
 * three converters share one loop and differ only in the brightness curve they give it.
 * refresh_palette does nothing until paletteDirty is set, then clears it and loads one bank of 64
 * colours, three when palettes were tracked down the frame, or all four for shadow and highlight.
 */
#include "platform/device/palette.h"

#include <algorithm>
#include <iterator>

#include "core/video/registers.h"
#include "core/video/renderer.h"
#include "platform/common/screen.h"
#include "platform/device/frame_text.h"

namespace {

constexpr int kBank = 64;  // as many entries as colour RAM has
constexpr uint32_t kBrightest = 7;

// A pixel's shadow and highlight flags serve directly as offsets to its bank.
uint32_t emuPalette[4 * kBank];

// From a 3-bit component to an 8-bit level.
constexpr uint32_t normal_level(uint32_t value) { return value << 5 | value << 2; }
// Half the normal level: 7 gives 126 here and 252 there.
constexpr uint32_t shadow_level(uint32_t value) { return value << 4 | value << 1; }
// The console's highlight brightens a colour and never darkens it. Two steps up, stopping at the brightest,
// as the 16-bit screens do, keeps every component at least as bright as its plain level.
constexpr uint32_t highlight_level(uint32_t value) { return normal_level(std::min(value + 2, kBrightest)); }

template <uint32_t (*Level)(uint32_t)>
void convert(uint32_t* colours, const uint16_t* cram, int count) {
    for (int i = 0; i < count; ++i) {
        // Components lie in bits 1-3, 5-7 and 9-11, so 0x0e00 is full blue.
        const uint32_t red = Level(cram[i] >> 1 & kBrightest);
        const uint32_t green = Level(cram[i] >> 5 & kBrightest);
        const uint32_t blue = Level(cram[i] >> 9 & kBrightest);
        colours[i] = rgb565(red, green, blue);
    }
}

}  // namespace

void emu_PalConvert565(uint32_t* colours, const uint16_t* cram, int count) {
    convert<normal_level>(colours, cram, count);
}

void emu_PalConvertShadow(uint32_t* colours, const uint16_t* cram, int count) {
    convert<shadow_level>(colours, cram, count);
}

// A component of 3 becomes 5, level 180 instead of 108; 5, 6 and 7 all end at 252.
void emu_PalConvertHighlight(uint32_t* colours, const uint16_t* cram, int count) {
    convert<highlight_level>(colours, cram, count);
}

// The text colours take fixed entries among the banks, so this must follow any conversion that
// writes over them.
void load_full_palette() {
    emuPalette[kIndexGreen] = kColourGreen;
    emuPalette[kIndexRed] = kColourRed;
    emuPalette[kIndexBlack] = kColourBlack;
    emuPalette[kIndexWhite] = kColourWhite;
    gp2x_video_setpalette(emuPalette, std::size(emuPalette));
}

void refresh_palette() {
    if (Vexa.m.paletteDirty == kPaletteClean) return;
    Vexa.m.paletteDirty = kPaletteClean;

    emu_PalConvert565(emuPalette, Vexa.cram, kBank);
    const bool line_renderer = !(VexaOptions & kOptionFastRenderer);
    if (line_renderer && vdp_shadow_highlight()) {
        emu_PalConvertShadow(emuPalette + kPixelShadow, Vexa.cram, kBank);
        emu_PalConvertHighlight(emuPalette + kPixelHighlight, Vexa.cram, kBank);
        // A pixel with both flags set is shown as shadow.
        std::copy_n(emuPalette + kPixelShadow, kBank, emuPalette + (kPixelShadow | kPixelHighlight));
        load_full_palette();
    } else if (line_renderer && (VexaRenderFlags & kRenderPaletteTracked)) {
        // VexaLinePalette holds two more sets of 64, which go into the second and third banks. The
        // fourth is not loaded.
        emu_PalConvert565(emuPalette + kBank, VexaLinePalette, 2 * kBank);
        gp2x_video_setpalette(emuPalette, 3 * kBank);
    } else {
        gp2x_video_setpalette(emuPalette, kBank);
    }
}
