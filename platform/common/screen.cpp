/*
 * Holds the screen buffer and the palettes and copies data into them; callers keep offsets,
 * lengths and colour counts within the arrays.
 */
#include "platform/common/screen.h"

#include <algorithm>
#include <cstring>

alignas(uint32_t) uint16_t gp2x_screenbuf[kScreenPixels + kScreenWidth];
int gp2x_screen_bpp = 8;
alignas(1024) uint32_t gp2x_palette[256];

void gp2x_video_set_bpp(int bpp) { gp2x_screen_bpp = bpp; }

uint32_t gp2x_palette_left[256];
uint32_t gp2x_palette_right[256];

void gp2x_video_setpalette(const uint32_t* words, int count) {
    std::copy_n(words, count, gp2x_palette);
    for (int i = 0; i < count; ++i) {
        // Colour 0x1234 gives 0x00001234 on the left and 0x12340000 on the right.
        gp2x_palette_left[i] = words[i] & 0xffff;
        gp2x_palette_right[i] = words[i] << 16;
    }
}

// The spare line after the picture is not cleared.
void gp2x_screen_clear() { gp2x_screen_fill(0, 0, kScreenPixels * sizeof(uint16_t)); }

void gp2x_screen_fill(int offset, int byte, int length) {
    std::memset(screen_line8(0) + offset, byte, length);
}

void gp2x_screen_copy(const void* source, int offset, int length) {
    std::memcpy(screen_line8(0) + offset, source, length);
}
