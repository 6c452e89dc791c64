// The accurate frame loop: the CPUs, the VDP and the sound take turns on every scan line.
#pragma once

#include "core/dma_timing.h"
#include "core/frame_steps.h"
#include "core/io_ports.h"
#include "core/sound/sound.h"
#include "core/video/renderer.h"
#include "core/z80_timing.h"

// The 68000's line runs from one horizontal interrupt to the next, so the frame opens with a piece of a
// line, which the line of the vertical interrupt makes up for.
constexpr int kCyclesBeforeFirstLine = 148;
constexpr int kCyclesBeforeVint = 68;
constexpr int kCyclesAfterVint = kCyclesPerLine - kCyclesBeforeFirstLine - kCyclesBeforeVint;

// `Machine` supplies, as static functions, what differs between a cartridge and the Sega CD:
//   start_line(), end_line()  before and after everything else on a line
//   run_cpus(cycles)          one slice: kCyclesBeforeFirstLine, kCyclesPerLine or kCyclesAfterVint
//   run_main_alone(cycles)    the slice before the vertical interrupt
//   display_sound(line)       on each displayed line, after the FM chip's step
//   vblank_sound(line)        the same on the line of the vertical interrupt
template <typename Machine>
class LineFrame {
public:
    // `draw` is the answer of begin_picture().
    static void run(bool draw) {
        LineFrame frame;
        const int vint_line = display_lines();
        const int line_count = lines_per_frame();

        frame.lead_in();
        for (int line = 0; line < vint_line; ++line) frame.display_line(line, draw);
        frame.first_blank_line(vint_line);
        for (int line = vint_line + 1; line < line_count; ++line) frame.blank_line(line);
    }

private:
    static constexpr int kFifoWritesPerLine = 12;
    static constexpr int kZ80CyclesOnVintLine = 159;

    void lead_in() {
        begin_frame();
        lines_to_hint_ = Vexa.video.reg[kRegHintCounter];
        Machine::run_cpus(kCyclesBeforeFirstLine);
        z80_.start_frame();
    }

    void display_line(int line, bool draw) {
        drain_fifo();
        start_line(line);
        count_hint();
        if (draw && (line < kShortDisplayLines || vdp_tall())) VexaLineDraw(line);
        step_fm(line);
        Machine::display_sound(line);
        finish_line(kCyclesPerLine, kZ80CyclesPerLine);
    }

    void first_blank_line(int line) {
        empty_fifo();
        start_line(line);
        count_hint();
        begin_vblank();
        Machine::run_main_alone(kCyclesBeforeVint);
        raise_vertical_interrupt();
        step_fm(line);
        Machine::vblank_sound(line);
        finish_line(kCyclesAfterVint, kZ80CyclesOnVintLine);
    }

    void blank_line(int line) {
        start_line(line);
        step_fm(line);
        finish_line(kCyclesPerLine, kZ80CyclesPerLine);
    }

    static void start_line(int line) {
        Vexa.m.scanline = line;
        age_six_button_pads();
        Machine::start_line();
    }

    static void drain_fifo() {
        Vexa.video.fifoCount -= kFifoWritesPerLine;
        if (Vexa.video.fifoCount <= 0) empty_fifo();
    }

    void count_hint() {
        if (--lines_to_hint_ >= 0) return;
        lines_to_hint_ = Vexa.video.reg[kRegHintCounter];
        Vexa.video.pendingInts |= kPendingHint;
        if (vdp_hint_enabled()) VexaCpu.irql = kHintLevel;
    }

    static void step_fm(int line) {
        if (VexaOptions & kOptionFm) VexaSoundLine(line);
    }

    void finish_line(int cycles, int z80_cycles) {
        if (Vexa.m.dmaWordsLeft) VexaCpuCyclesDone += VexaDmaBusyCycles();
        Machine::run_cpus(cycles);
        z80_.run_line(z80_cycles);
        Machine::end_line();
    }

    int lines_to_hint_ = 0;
    Z80LineBudget z80_;
};
