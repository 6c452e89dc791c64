// An evening at the coast. Plane B has the sky, the sun and the sea; plane A the clouds, the islands, the
// sun's glitter and the shore.
#pragma once

#include <stdint.h>

// Where the bands begin, in rows of the screen. Each scrolls at its own speed.
enum {
    kHighCloudRow = 8,
    kLowCloudRow = 9,
    kSunRow = 10,
    kIslandRow = 11,
    kSeaRow = 16,
    kShoreRow = 21,
    kStatusRow = 25,
};

void scenery_paint(void);

// `distance` is how far the shore has gone by, in pixels.
void scenery_scroll(uint32_t distance, uint16_t frame);
// In the vertical blank.
void scenery_show(void);
