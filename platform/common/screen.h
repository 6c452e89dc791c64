// The buffer in which the game, the notices and the menus are drawn. The device layer shows it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/words.h"

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

// Most games' pictures leave a border above and below.
constexpr int kShortHeight = 224;
constexpr int kBorderLines = (kScreenHeight - kShortHeight) / 2;

// RGB565 pixels, or in its first half indices into gp2x_palette. The line hook points at the spare
// line after a 240-line picture.
alignas(uint32_t) extern uint16_t gp2x_screenbuf[kScreenPixels + kScreenWidth];
extern int gp2x_screen_bpp;                       // 8 or 16
alignas(1024) extern uint32_t gp2x_palette[256];  // RGB565 in the low half
// The same colours in the low half of a word and in the high half, so that one OR joins two pixels.
extern uint32_t gp2x_palette_left[256];
extern uint32_t gp2x_palette_right[256];

inline uint16_t* screen_line16(int y) { return gp2x_screenbuf + y * kScreenWidth; }
inline uint8_t* screen_line8(int y) { return reinterpret_cast<uint8_t*>(gp2x_screenbuf) + y * kScreenWidth; }

// From components of 8 bits.
constexpr uint16_t rgb565(int red, int green, int blue) {
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

// `right` and `bottom` lie just outside the area.
struct ScreenArea {
    int left, top, right, bottom;
};

// The part of a rectangle that lies on the screen.
inline ScreenArea clip_to_screen(int x, int y, int width, int height) {
    return {std::max(x, 0), std::max(y, 0), std::min(x + width, kScreenWidth),
            std::min(y + height, kScreenHeight)};
}

void gp2x_video_set_bpp(int bpp);
void gp2x_video_setpalette(const uint32_t* words, int count);

// Offsets and lengths are in bytes.
void gp2x_screen_clear();
void gp2x_screen_fill(int offset, int byte, int length);
void gp2x_screen_copy(const void* source, int offset, int length);
