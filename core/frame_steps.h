// Steps that every kind of frame loop takes.
#pragma once

#include "core/clock.h"
#include "core/video/registers.h"

constexpr int kShortDisplayLines = 224;
constexpr int kTallDisplayLines = 240;

// Only a PAL console has the time for the tall display.
inline int display_lines() { return Vexa.m.pal && vdp_tall() ? kTallDisplayLines : kShortDisplayLines; }

// Starts the renderer for a frame that is run line by line, and says whether to draw its lines. The
// fast renderer draws here and now, from what the last frame left.
bool begin_picture();
void draw_lines(int count);

// Starts the main CPU's clock at 0, keeping what it overran, and ends the vertical blank.
void begin_frame();

inline void empty_fifo() {
    Vexa.video.fifoCount = 0;
    Vexa.video.status |= kStatusFifoEmpty;
}

// The vertical interrupt comes a little after the blank that it announces.
void begin_vblank();
void raise_vertical_interrupt();

// Moves the main CPU's target on and runs it there. The Sega CD's loop has its own.
inline void run_main_cpu(int cycles) {
    VexaCpuCyclesTarget += cycles;
    const int32_t owed = VexaCpuCyclesTarget - VexaCpuCyclesDone;
    if (owed <= 0) return;
    const int32_t used = M68kExecute(owed + 1, kM68kSingle);  // which may itself move the count
    VexaCpuCyclesDone += used;
}

// Renders the frame's sound in one piece and hands it to the front-end.
void play_whole_frame();

// The same for a cartridge, in two halves when the FM chip is being played in mid-frame. Call it for
// every line up to the hand-over.
void render_sound_due_at(int line);
