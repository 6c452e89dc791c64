/*
 * Directs the renderers' lines into the screen buffer, adds texts and lights, and shows the
 * result. The line renderer writes through VexaLineOutPtr, which a hook moves on after each line;
 * the fast renderer fills a frame of its own, which is copied over when the frame is presented.
 * Depth, line output and hook must agree, so emu_SetupVideoMode sets them together. Whatever
 * clears or shows the screen ends by aiming at the first line again.
 */
#include "platform/device/frame_output.h"

#include <algorithm>

#include "core/cd/gate_registers.h"
#include "core/frame.h"
#include "core/video/registers.h"
#include "core/video/renderer.h"
#include "platform/common/config.h"
#include "platform/common/screen.h"
#include "platform/device/device.h"
#include "platform/device/frame_text.h"
#include "platform/device/palette.h"

namespace {

constexpr int kNarrowWidth = 256;

// The frame rate keeps this far from the right edge of what is shown.
constexpr int kFpsTextWidth = 60;

// Right and bottom are exclusive: columns 4 to 7 and rows 2 to 4.
constexpr ScreenArea kGreenLight = {4, 2, 8, 5};
constexpr ScreenArea kRedLight = {12, 2, 16, 5};

bool fast_renderer() { return VexaOptions & kOptionFastRenderer; }

// A game that changes the picture's height in mid-frame can ask for lines beyond the spare one.
int screen_line_of(int line) { return std::min(vdp_tall() ? line : line + kBorderLines, kScreenHeight); }

// Called with the number of a finished line, it aims at the one after it. That is why -1 stands
// for the start of the picture.
int emu_LineTarget16(int line, void* /*lineOut*/) {
    VexaLineOutPtr = screen_line16(screen_line_of(line + 1));
    return 0;
}

int emu_LineTarget8(int line, void* /*lineOut*/) {
    VexaLineOutPtr = screen_line8(screen_line_of(line + 1));
    return 0;
}

void aim_at_first_line() { VexaLineHook(-1, nullptr); }

void select_line_output(int bpp) {
    VexaLineOutputSelect(bpp == 16 ? kLineOutRgb565 : kLineOut8);
    // The hook has to be in place before the first line is aimed at, because the aiming goes
    // through it.
    VexaLineHook = bpp == 16 ? emu_LineTarget16 : emu_LineTarget8;
    aim_at_first_line();
    Vexa.m.paletteDirty = kPaletteWritten;
}

// Centred, whichever way the line renderer places a narrow picture.
template <int Width>
void copy_fast_frame(uint8_t* screen, const uint8_t* frame) {
    // A 256-pixel picture starts (320 - 256) / 2 = 32 pixels in.
    screen += (kScreenWidth - Width) / 2;
    frame += kFastFrameMargin;
    for (int line = 0; line < kShortHeight; ++line) {
        const auto* from = reinterpret_cast<const alias32*>(frame + line * kFastFramePitch);
        auto* to = reinterpret_cast<alias32*>(screen + line * kScreenWidth);
#pragma GCC unroll 80
        // Four pixels a word: 80 words for a full line, 64 for a narrow one.
        for (int word = 0; word < Width / 4; ++word) to[word] = from[word];
    }
}

constexpr auto emu_CopyFast8 = copy_fast_frame<kScreenWidth>;
constexpr auto emu_CopyFast8Narrow = copy_fast_frame<kNarrowWidth>;

auto fastBlitFn = emu_CopyFast8;
int fpsTextX = kScreenWidth - kFpsTextWidth;

// An unlit light is painted black and not skipped, since the strip keeps what was drawn in it
// before.
void draw_light(const ScreenArea& light, uint16_t colour, uint8_t index, bool lit) {
    const int width = light.right - light.left;
    for (int y = light.top; y < light.bottom; ++y) {
        if (gp2x_screen_bpp == 16) {
            std::fill_n(screen_line16(y) + light.left, width, lit ? colour : kColourBlack);
        } else {
            std::fill_n(screen_line8(y) + light.left, width, lit ? index : kIndexBlack);
        }
    }
}

void draw_cd_lights() {
    const uint8_t leds = mcd().s68k_regs[kGateLeds];
    draw_light(kGreenLight, kColourGreen, kIndexGreen, leds & kLedGreen);
    draw_light(kRedLight, kColourRed, kIndexRed, leds & kLedRed);
}

}  // namespace

void emu_SetupVideoMode() {
    // The fast renderer delivers palette indices, so the 16-bit option counts only for the line
    // renderer.
    const int bpp = !fast_renderer() && front_option(kFront16Bit) ? 16 : 8;
    gp2x_video_set_bpp(bpp);
    select_line_output(bpp);
    emu_ApplyPictureSize();
    if (bpp == 8) {
        // Comes before the flip, which turns the indices of the cleared screen into colours.
        load_full_palette();
        gp2x_video_flip();
    }
}

void emu_ApplyPictureSize() {
    // Only an uncentred narrow picture is shown 256 wide; the frame rate then starts at 196, and
    // otherwise at 260.
    const int width = !vdp_wide() && (VexaOptions & kOptionUncentredH32) ? kNarrowWidth : kScreenWidth;
    fastBlitFn = vdp_wide() ? emu_CopyFast8 : emu_CopyFast8Narrow;
    fpsTextX = width - kFpsTextWidth;
    if (picture_raised()) {
        gp2x_video_set_mode(kBorderLines, width, kShortHeight);
    } else {
        gp2x_video_set_mode(0, width, kScreenHeight);
    }
    clear_lines(0, kScreenHeight);
    aim_at_first_line();
}

void emu_PresentFrame(const char* fps_text, const char* notice) {
    // Brought up to date before the flip below, which looks up each pixel's colour.
    if (gp2x_screen_bpp == 8) refresh_palette();
    if (fast_renderer() && VexaDraw2FB) {
        // Skips the margin lines above the picture in the renderer's frame; the margin at the left
        // is skipped in the copy. Texts and lights come after this, or it could cover them.
        fastBlitFn(screen_line8(kBorderLines), VexaDraw2FB + kFastFrameMargin * kFastFramePitch);
    }
    if (notice) draw_label(kNoticeX, text_line(), notice);
    if (front_option(kFrontShowFps)) draw_label(fpsTextX, text_line(), fps_text);
    if (front_option(kFrontCdLights) && cd_attached()) draw_cd_lights();
    gp2x_video_flip();
    // The finished frame left the pointer at its end.
    aim_at_first_line();
}

void emu_StateProgress(const char* text) {
    clear_notice_strip();
    emu_PresentFrame("", text);
}

void emu_RenderStillFrame() {
    // The options are changed for this one drawing and then put back. The line output stays at
    // RGB565 until emu_SetupVideoMode chooses it anew at the next entry to the game.
    const uint32_t options = VexaOptions;
    VexaOptions = (options & ~kOptionFastRenderer) | kOptionAccurateSprites | kOptionDisplayMode3;
    gp2x_screen_clear();
    select_line_output(16);
    VexaRedrawFrame();
    VexaOptions = options;
}
