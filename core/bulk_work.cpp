#include "core/bulk_work.h"

#include <algorithm>

#include "core/clock.h"
#include "core/z80_host.h"

uint32_t bulk_bytes_in_frame;

namespace {

// A frame or more, on the clock of either 68000.
constexpr int32_t kWaitCycles = 2 * kLinesPal * kCyclesPerLine;

}  // namespace

void count_bulk_work(uint32_t bytes) {
    if (!bulk_work_overdrawn()) bulk_bytes_in_frame += bytes;
    if (!bulk_work_overdrawn()) return;

    for (m68k_core_state* cpu : {&VexaCpu, &VexaSubCpu}) {
        if (cpu->exec_flags & kM68kRunning) cpu->cycles_left = std::min(cpu->cycles_left, -kWaitCycles);
    }
    // The frame loops do not start it again.
    if (VexaZ80Context.running) VexaZ80Context.cycles_budget = 0;
}
