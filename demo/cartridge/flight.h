// All that moves in front of the scenery: the aeroplane, the gems that it collects, sparks, palms, a boat.
#pragma once

#include <stdint.h>

#include "demo/common/pad.h"

typedef struct {
    uint32_t distance;  // in pixels of the shore
    uint16_t gems;
} Progress;

void flight_init(void);
Progress flight_step(Pad pad, uint16_t frame);
// In the vertical blank.
void flight_show(void);
