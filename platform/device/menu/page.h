// What the menu screens share in their drawing: the backdrop, the cursor, the message and scrolling lists.
#pragma once

#include <algorithm>

#include "platform/common/menu_text.h"
#include "platform/common/screen.h"

// Switches the screen to the menus' depth and size.
void menu_set_video_mode();

// Dims the game picture in the screen buffer, and blanks the strips above and below it.
void menu_darken_picture();

// What the screen buffer holds now will lie behind every page.
void menu_keep_backdrop();

// A page is drawn whole, between these two, after every key.
void menu_page_begin();
void menu_page_show();

inline int menu_line_y(int top, int line) { return top + line * kMenuLineHeight; }

// Marks a line of the list whose first line is at (x, y).
void menu_draw_cursor(int x, int y, int line, int bar_width);

// menuMessage, if there is one.
void menu_draw_message();

// In a long list the cursor stays in the middle of the screen and the lines move past it.
constexpr int kScrollingListX = 14;
constexpr uint16_t kPaleYellow = 0xfff6;  // for the lines that stand out
constexpr int kScrollingCursorY = kScreenHeight / 2;
constexpr int kScrollingListLines = kScreenHeight / kMenuLineHeight;

// Calls draw_line(index, y) for the lines that are on the screen.
template <typename DrawLine>
void menu_draw_scrolling_list(int cursor, int lines, DrawLine draw_line) {
    const int end = std::min(lines, cursor + kScrollingListLines / 2);
    for (int index = std::max(0, cursor - kScrollingListLines / 2); index < end; ++index) {
        draw_line(index, menu_line_y(kScrollingCursorY, index - cursor));
    }
    menu_printf(5, kScrollingCursorY, ">");
}
