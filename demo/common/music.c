#include "demo/common/music.h"

#include "demo/common/system.h"
#include "demo/common/z80.h"

enum { kFramesPerRow = 0x10, kCue = 0x11 };

void music_start(const uint8_t* song, const uint8_t* end) {
    z80_load(song, end);
    // Nearly the same tempo at 50 and at 60 frames a second.
    Z80_RAM[kFramesPerRow] = is_pal() ? 6 : 7;
    z80_restart();
}

void music_cue(uint8_t note) {
    z80_pause();
    Z80_RAM[kCue] = note;
    z80_resume();
}
