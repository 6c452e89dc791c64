// The settings of the options menu that are more than a switch or a range: their steps and their names.
#pragma once

#include <string>

// Mono from the lowest rate to the highest, then stereo.
void step_sound_quality(bool forward);

// The six orders of automatic choice, then the four fixed regions.
void step_region(bool forward);
std::string region_text();

// Which savestate keys ask first: none, saving, loading, both.
void step_confirmation(bool forward);
const char* confirmation_text();

void step_cpu_clock(bool forward);

// Off, then doubling from the smallest buffer to the largest.
void step_read_ahead(bool forward);
