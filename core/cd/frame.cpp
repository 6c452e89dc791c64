// The Sega CD's share of a frame: its 68000 beside the console's, and its devices once a line.
#include "core/cd/cd.h"
#include "core/cd/controller.h"
#include "core/cd/drive.h"
#include "core/cd/gate_array.h"
#include "core/cd/graphics.h"
#include "core/cd/sub_cpu.h"
#include "core/cd/word_ram.h"
#include "core/line_frame.h"
#include "core/sound/sound.h"

namespace {

constexpr int kSubCyclesPerLine = 795;
constexpr int kSubCyclesBeforeFirstLine = 241;

// In tenths of a scan line: 75 ticks a second.
constexpr uint32_t kDriveTickNtsc = 2096;
constexpr uint32_t kDriveTickPal = 2080;
constexpr uint32_t kTenthsPerLine = 10;

// The sub CPU sits out the slice before the vertical interrupt, and makes up for it in the next.
constexpr int sub_cycles_beside(int main_cycles) {
    switch (main_cycles) {
        case kCyclesBeforeFirstLine: return kSubCyclesBeforeFirstLine;
        case kCyclesAfterVint: return kSubCyclesPerLine - kSubCyclesBeforeFirstLine;
        default: return kSubCyclesPerLine;
    }
}

void run_cpu(m68k_core_state& cpu, int32_t& done, int32_t& target, int cycles) {
    target += cycles;
    const int32_t owed = target - done;
    if (owed <= 0) return;
    M68kCurrent = &cpu;
    const int32_t used = M68kExecute(owed, kM68kSingle);  // which may itself move the count
    done += used;
}

void step_drive() {
    const uint32_t period = Vexa.m.pal ? kDriveTickPal : kDriveTickNtsc;
    uint32_t& elapsed = mcd().m.cdd_tick_acc;
    elapsed += kTenthsPerLine;
    if (elapsed < period) return;
    elapsed %= period;
    VexaCddTick();
}

struct CdMachine {
    static void start_line() {
        if (mcd().scd.flags & kTransferActive) step_transfer();
    }

    static void end_line() {
        step_drive();
        step_timers();
        if (graphics_busy()) VexaGfxStep();
        if (mcd().m.state_flags & kHandOverPending) complete_hand_over();
    }

    static void run_cpus(int cycles) {
        const int sub_cycles = sub_cycles_beside(cycles);
        if ((VexaOptions & kOptionCdBetterSync) && sub_cpu_runs()) {
            VexaCpuCyclesTarget += cycles;
            VexaSubCpuCyclesTarget += sub_cycles;
            M68kExecute(0, kM68kInterleaved);
            return;
        }
        run_main_alone(cycles);
        if (sub_cpu_runs()) run_cpu(VexaSubCpu, VexaSubCpuCyclesDone, VexaSubCpuCyclesTarget, sub_cycles);
    }

    static void run_main_alone(int cycles) {
        run_cpu(VexaCpu, VexaCpuCyclesDone, VexaCpuCyclesTarget, cycles);
    }

    // In one piece, at the hand-over: on a tall picture that line is still being drawn.
    static void display_sound(int line) {
        if (line == kSoundHandOverLine) play_whole_frame();
    }
    static void vblank_sound(int line) { display_sound(line); }
};

}  // namespace

int VexaCdFrame() {
    VexaSubCpuCyclesDone -= VexaSubCpuCyclesTarget;
    VexaSubCpuCyclesTarget = 0;
    LineFrame<CdMachine>::run(begin_picture());
    return 0;
}
