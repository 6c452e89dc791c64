/*
 * Runs one frame in large steps: the 68000 goes first for a chunk of cycles, then VexaRunLines()
 * brings the Z80 and the sound up to the same line. The display chunks come first, the picture is
 * drawn from the state they leave, and the vertical interrupt is raised before the blank chunks.
 * When cpu_is_idle() finds the 68000 waiting, the rest of that part goes to the Z80 and the sound
 * alone.
 */
#include "core/chunked_frame.h"

#include <algorithm>

#include "core/bulk_work.h"
#include "core/cpu_host.h"
#include "core/cycle_to_line.h"
#include "core/frame_steps.h"
#include "core/sound/sound.h"
#include "core/video/renderer.h"
#include "core/z80_timing.h"

namespace {

constexpr int kChunkedVintDelay = 72;

struct Chunks {
    int count;
    int lines;  // of each
    int cycles;
};

struct Schedule {
    Chunks display;
    Chunks blank;
};

// The lines of both parts must add up to the frame: 16 * 14 + 2 * 19 is 262 here, and the two PAL
// rows make 312.
constexpr Schedule kNtsc{{16, 14, 6841}, {2, 19, 9164}};
constexpr Schedule kPal{{16, 14, 6841}, {4, 22, 9164}};
constexpr Schedule kPalTall{{16, 15, 7329}, {3, 24, 11640}};

const Schedule& pick_schedule() {
    if (!Vexa.m.pal) return kNtsc;
    return vdp_tall() ? kPalTall : kPal;
}

// A loop of one or two instructions that changes no register can only be waiting for an interrupt.
bool cpu_is_idle() {
    const CpuSnapshot before = VexaCpuSnapshot();
    const int32_t target = VexaCpuCyclesTarget;
    for (int instruction = 0; instruction < 2; ++instruction) {
        // The frame clock is the target less the cycles left, so the target follows the one-cycle
        // slice. The instructions really run, and their cycles stay in the done counter.
        VexaCpuCyclesTarget = VexaCpuCyclesDone + 1;
        const int32_t used = M68kExecute(1, kM68kSingle);
        VexaCpuCyclesDone += used;
    }
    VexaCpuCyclesTarget = target;
    return VexaCpuSnapshot() == before;
}

// Brings the Z80 and the sound through lines that the 68000 has already run.
void VexaRunLines(int from, int to) {
    int z80_from = to;
    if (z80_running()) {
        z80_from = std::max(from, line_at_cycle(VexaZ80SyncCycle));
        VexaZ80SyncCycle = frame_clock();
    }
    if (!(VexaOptions & kOptionFm)) {
        if (z80_from < to) Z80CoreExec(&VexaZ80Context, (to - z80_from) * kZ80CyclesPerLine);
        return;
    }
    for (int line = from; line < to; ++line) {
        VexaSoundLine(line);
        render_sound_due_at(line);
        if (line >= z80_from && !bulk_work_overdrawn()) Z80CoreExec(&VexaZ80Context, kZ80CyclesPerLine);
    }
}

void run_display(const Chunks& chunks) {
    for (int chunk = 0; chunk < chunks.count; ++chunk) {
        const int line = chunk * chunks.lines;
        if (cpu_is_idle()) {
            // With no horizontal interrupts, the wait lasts until the display ends. Found in NTSC
            // chunk 4, it skips 12 * 6841 = 82092 cycles; both counters move alike, which keeps
            // the distance between them.
            const int skipped = (chunks.count - chunk) * chunks.cycles;
            VexaCpuCyclesDone += skipped;
            VexaCpuCyclesTarget += skipped;
            VexaRunLines(line, chunks.count * chunks.lines);
            return;
        }
        run_main_cpu(chunks.cycles);
        VexaRunLines(line, line + chunks.lines);
    }
}

// The first chunk always runs, for the interrupt handler.
void run_blank(const Chunks& chunks, int first_line) {
    for (int chunk = 0; chunk < chunks.count; ++chunk) {
        const int line = first_line + chunk * chunks.lines;
        if (chunk > 0 && cpu_is_idle()) {
            VexaRunLines(line, first_line + chunks.count * chunks.lines);
            return;
        }
        run_main_cpu(chunks.cycles);
        VexaRunLines(line, line + chunks.lines);
    }
}

// What the per-line loop works off line by line is over by the next frame.
void finish_line_work() {
    if (Vexa.m.dmaWordsLeft) Vexa.video.status &= ~kStatusDmaBusy;
    Vexa.m.dmaWordsLeft = 0;
    empty_fifo();
    Vexa.m.padPhase[0] = Vexa.m.padPhase[1] = 0;
}

void draw_picture() {
    if (VexaOptions & kOptionFastRenderer) {
        VexaFrameDrawFast();
    } else {
        draw_lines(vdp_tall() ? kTallDisplayLines : kShortDisplayLines);
    }
}

}  // namespace

void run_chunked_frame() {
    const Schedule& schedule = pick_schedule();
    Vexa.m.scanline = kChunkedFrame;
    VexaZ80SyncCycle = 0;
    finish_line_work();
    begin_frame();

    run_display(schedule.display);
    if (VexaSkipRender == kSkipNothing) draw_picture();
    if (!(VexaOptions & kOptionFm)) play_whole_frame();

    begin_vblank();
    // Code that polls for the blank gets these cycles before the interrupt handler can take over.
    run_main_cpu(kChunkedVintDelay);
    raise_vertical_interrupt();
    run_blank(schedule.blank, schedule.display.count * schedule.display.lines);
}
