/*
 * Draws text and blank areas straight into the screen at its current depth, 16 or 8 bits a pixel.
 * draw_text picks the drawing routine for that depth, and labels and clearing make the same choice
 * for their backgrounds. The line for text follows from picture_raised, which moves it up by one
 * glyph height. A core message goes out at once and also tells the pacer to start counting afresh.
 */
#include "platform/device/frame_text.h"

#include <cstring>

#include "core/video/registers.h"
#include "platform/common/config.h"
#include "platform/common/font.h"
#include "platform/common/notice.h"
#include "platform/common/screen.h"
#include "platform/device/frame_pacer.h"

namespace {

// Two RGB565 pixels without the bits that a shift by two moves into the neighbouring component.
constexpr uint32_t kQuarterMask = 0x39e739e7;

void darken16(const ScreenArea& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        auto* pairs = reinterpret_cast<alias32*>(screen_line16(y));
        // Two pixels go at a time, so an odd left edge takes in the pixel before it. White,
        // 0xffff, becomes 0x39e7.
        for (int pair = area.left / 2; pair < area.right / 2; ++pair)
            pairs[pair] = pairs[pair] >> 2 & kQuarterMask;
    }
}

void blacken8(const ScreenArea& area) {
    // A negative width would reach memset as a huge size.
    if (area.right <= area.left) return;
    for (int y = area.top; y < area.bottom; ++y) {
        std::memset(screen_line8(y) + area.left, kIndexBlack, area.right - area.left);
    }
}

void draw_text(int x, int y, const char* text) {
    if (gp2x_screen_bpp == 16) {
        emu_TextOut16(x, y, text);
    } else {
        emu_TextOut8(x, y, text);
    }
}

}  // namespace

bool picture_raised() { return currentConfig.displayMode == kDisplayRaised && !vdp_tall(); }

int text_line() { return picture_raised() ? kStripLine - kGlyphHeight : kStripLine; }

void emu_TextOut16(int x, int y, const char* text) { draw_text16(kFont8x8, x, y, text, kColourWhite); }

void emu_TextOut8(int x, int y, const char* text) { draw_text8(kFont8x8, x, y, text, kIndexWhite); }

void draw_label(int x, int y, const char* text) {
    const int width = static_cast<int>(std::strlen(text)) * kFont8x8.width;
    const ScreenArea background = clip_to_screen(x, y, width, kGlyphHeight);
    if (gp2x_screen_bpp == 16) {
        darken16(background);
    } else {
        blacken8(background);
    }
    draw_text(x, y, text);
}

void clear_lines(int first, int count) {
    const int pitch = kScreenWidth * gp2x_screen_bpp / 8;
    gp2x_screen_fill(first * pitch, gp2x_screen_bpp == 16 ? 0 : kIndexBlack, count * pitch);
}

void clear_notice_strip() { clear_lines(text_line(), kScreenHeight - text_line()); }

void emu_CoreMessage(const char* text) {
    clear_lines(kStripLine, kGlyphHeight);
    draw_text(kNoticeX, kStripLine, text);
    emu_NoticeStamp();
    // Backdates the stamp by a notice's full time, so that it counts as run out.
    noticeTime.tv_sec -= kNoticeSeconds;
    resetTiming = true;
}
