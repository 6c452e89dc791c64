// The line under the logo, and the status bar in the window.
#pragma once

#include <stdint.h>

void captions_init(uint16_t starts);
// In the vertical blank.
void captions_show(uint16_t gems, uint16_t frame);
