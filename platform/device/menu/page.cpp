/*
 * Keeps one copy of the background and builds each menu page on top of it. menu_keep_backdrop must
 * run before the first menu_page_begin, which copies the backdrop over the whole screen buffer and
 * so wipes the page before. Cursor and message are then drawn over it, and menu_page_show syncs
 * and flips.
 */
#include "platform/device/menu/page.h"

#include "platform/common/engine.h"
#include "platform/device/device.h"

namespace {

constexpr int kCursorIndent = 16;
constexpr int kMessageStripY = 224;

uint16_t backdrop[kScreenPixels];

// A half less an eighth. The masks keep each component's low bits from falling into the next.
uint16_t darken(uint16_t pixel) { return ((pixel & 0xf79e) >> 1) - ((pixel & 0xc618) >> 3); }

}  // namespace

void menu_set_video_mode() {
    gp2x_video_set_bpp(16);
    gp2x_video_set_mode(0, kScreenWidth, kScreenHeight);
}

void menu_darken_picture() {
    constexpr int kPictureEnd = kScreenHeight - kBorderLines;
    uint16_t* picture = screen_line16(kBorderLines);
    // White, 0xffff, becomes 0x7bcf - 0x18c3 = 0x630c, about three eighths of its brightness.
    std::transform(picture, screen_line16(kPictureEnd), picture, darken);
    menu_fill(0, 0, kScreenWidth, kBorderLines, 0);
    menu_fill(0, kPictureEnd, kScreenWidth, kBorderLines, 0);
}

void menu_keep_backdrop() { std::copy_n(gp2x_screenbuf, kScreenPixels, backdrop); }

void menu_page_begin() { gp2x_screen_copy(backdrop, 0, sizeof(backdrop)); }

void menu_page_show() {
    gp2x_video_sync();
    gp2x_video_flip();
}

void menu_draw_cursor(int x, int y, int line, int bar_width) {
    menu_selection_bar(x - kCursorIndent, menu_line_y(y, line), bar_width);
}

void menu_draw_message() {
    if (menuMessage[0] == '\0') return;
    menu_fill(0, kMessageStripY, kScreenWidth, kScreenHeight - kMessageStripY, 0);
    menu_text_fit(5, 226, to_ascii(menuMessage), kScreenWidth);
}
