// The 68000's side of music_driver.s.
#pragma once

#include <stdint.h>

// Starts a song that was assembled with the driver.
void music_start(const uint8_t* song, const uint8_t* end);

// Strikes a note, in semitones from C0, on the song's first FM track.
void music_cue(uint8_t note);
