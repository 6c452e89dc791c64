// The disc's pictures and its sample. Each function fills memory that starts out as zeros.
#pragma once

#include "demo/cd/disc.h"

void choose_colours(Label* label);
void paint_picture(PictureFile* file);
void paint_skyline(uint8_t* rows);
void record_chime(uint8_t* sample);
