// The sky, and the skyline and the picture that the sub CPU hands over in word RAM.
#pragma once

#include "demo/cd/disc.h"

void scenery_init(void);

// These belong in the vertical blank.
void scenery_set_colours(const Label* label);
void scenery_update(void);
void scenery_hide_picture(void);
