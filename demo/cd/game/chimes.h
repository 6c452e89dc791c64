// A music box on the PCM chip's eight channels. It opens with a lone A of 440 Hz.
#pragma once

#include "demo/cd/services.h"

// Whether the sample arrived whole.
bool chimes_load(const Services* services);

void chimes_start(Services* services);
void chimes_stop(Services* services);

// Whether the chip has moved on from the start of the sample.
bool chimes_are_playing(void);
