#include "demo/lines/raster.h"

#include "demo/common/sine.h"
#include "demo/common/system.h"
#include "demo/common/vdp.h"

// Each long word goes to the data port as it is: the colours of kBackdrop and kCheckers, then the
// scrolls of plane A and plane B.
typedef struct {
    uint32_t colours;
    uint32_t scrolls;
} LineLook;

// A frame's lines, and one for each of the two interrupts that fall below the picture.
enum { kLookedLines = kScreenHeight + 2 };
// The backdrop's band of bars, 32 lines each, which rolls up the screen.
enum { kBandLines = 256, kBarLines = 32, kBars = kBandLines / kBarLines };

static uint16_t band[kBandLines];
static LineLook looks[2][kLookedLines];
static volatile uint16_t shown;  // the table that the next vertical blank gives the interrupts
static const LineLook* volatile next_look = looks[0];
static volatile uint16_t interrupts;

// How far each bar's hue shifts red, green and blue down from the bar's brightness; 3 leaves none.
static const uint8_t kHues[kBars][3] = {
    {0, 3, 3}, {0, 1, 3}, {0, 0, 3}, {3, 0, 3}, {3, 0, 0}, {3, 3, 0}, {1, 3, 0}, {0, 3, 0},
};

static uint16_t bar_colour(uint16_t bar, uint16_t line) {
    const int16_t from_middle = line - kBarLines / 2;
    const int16_t light = 7 - (from_middle < 0 ? -from_middle : from_middle) / 2;
    if (light <= 0) return RGB(0, 0, 1);
    const uint8_t* hue = kHues[bar];
    const uint16_t blue = light >> hue[2];
    return RGB(light >> hue[0], light >> hue[1], blue ? blue : 1);
}

void raster_init(void) {
    for (uint16_t line = 0; line < kBandLines; ++line) {
        band[line] = bar_colour(line / kBarLines, line % kBarLines);
    }
}

// Bands of teal, eight lines each, that brighten and darken again on the way down.
static uint16_t checker_colour(uint8_t step) {
    const uint16_t rising = step >> 3 & 15;
    const uint16_t light = rising < 8 ? rising : 15 - rising;
    return RGB(0, light >> 1 | 1, light);
}

void raster_step(uint16_t frame) {
    LineLook* look = looks[shown ^ 1];
    const uint8_t roll = frame * 2;
    for (uint16_t line = 0; line < kLookedLines; ++line, ++look) {
        const uint8_t bent = line + roll + (sine(line * 2 + frame) >> 4);
        const int16_t front = sine(line * 4 - frame * 2) >> 4;
        const int16_t back = (frame >> 1) + (sine(line * 2 + frame * 3) >> 3);
        look->colours = (uint32_t)band[bent] << 16 | checker_colour(frame - line);
        look->scrolls = (uint32_t)(uint16_t)front << 16 | (uint16_t)back;
    }
    shown ^= 1;
}

static void give(const LineLook* look) {
    VDP_COMMAND = to_colour(kBackdrop);
    VDP_DATA_LONG = look->colours;
    VDP_COMMAND = to_vram(kScrollTable);
    VDP_DATA_LONG = look->scrolls;
}

uint16_t raster_first_line(void) {
    const LineLook* look = looks[shown];
    give(look);
    next_look = look + 1;
    const uint16_t counted = interrupts;
    interrupts = 0;
    return counted;
}

// On every line, for the next one. The vertical interrupt waits, since it starts the table again.
__attribute__((interrupt)) void on_hblank(void) {
    __asm__ volatile("move.w #0x2700, %%sr" ::: "memory");
    const LineLook* look = next_look;
    next_look = look + 1;
    give(look);
    ++interrupts;
}
