/*
 * Picks the loop that runs one video frame: the Sega CD's own, the line-by-line loop or the
 * quicker chunked one, and can redraw a picture from the video state as it stands.
 */
#include "core/frame.h"

#include "core/cd/cd.h"
#include "core/chunked_frame.h"
#include "core/line_frame.h"

namespace {

struct CartridgeMachine {
    static void start_line() {}
    static void end_line() {}
    static void run_cpus(int cycles) { run_main_cpu(cycles); }
    static void run_main_alone(int cycles) { run_main_cpu(cycles); }
    static void display_sound(int line) { render_sound_due_at(line); }
    static void vblank_sound(int line) { render_sound_due_at(line); }
};

void run_cartridge_frame() {
    const bool fast_renderer = VexaOptions & kOptionFastRenderer;
    // Horizontal interrupts mostly serve effects in mid-picture, which the fast renderer cannot show.
    if ((VexaOptions & kOptionAccurateTiming) || (!fast_renderer && vdp_hint_enabled())) {
        LineFrame<CartridgeMachine>::run(begin_picture());
    } else {
        // The line-by-line path gets this set-up from begin_picture(); the chunked loop is given
        // it here, unless the fast renderer is in use.
        if (!fast_renderer) LineFrameBegin();
        run_chunked_frame();
    }
}

}  // namespace

int VexaRunFrame() {
    ++Vexa.m.frame;
    if (cd_attached()) {
        VexaCdFrame();
    } else {
        run_cartridge_frame();
    }
    return 0;
}

void VexaRedrawFrame() {
    LineFrameBegin();
    draw_lines(kShortDisplayLines);
}
