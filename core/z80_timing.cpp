#include "core/z80_timing.h"

#include <algorithm>

namespace {

constexpr uint16_t kBusFree = 0x8000;
constexpr uint16_t kBusBusy = 0x8100;

// The Z80 finishes its machine cycle before it lets go of the bus.
constexpr int kBusGrantCycles = 19;

// DMA can push the frame clock far ahead; the Z80 never owes more than a frame.
constexpr int32_t kLongestCatchUp = kLinesPal * kCyclesPerLine;

bool line_by_line() { return Vexa.m.scanline != kChunkedFrame; }

}  // namespace

uint16_t z80_bus_status() {
    const int32_t waited = frame_clock() - VexaBusReqCycle;
    const bool being_granted = line_by_line() && waited >= 1 && waited <= kBusGrantCycles;
    const bool busy = (Vexa.m.z80Run & kZ80OwnsBus) || being_granted;
    return (busy ? kBusBusy : kBusFree) | Vexa.m.readCounter++;
}

void request_z80_bus() {
    if (!Vexa.m.z80Run) return;
    VexaBusReqCycle = frame_clock();
    const bool in_step = (Vexa.m.z80Run & kZ80InStep) && line_by_line();
    const int32_t owed = in_step ? cycles_into_line() : VexaBusReqCycle - VexaZ80SyncCycle;
    if (owed > 0) Z80CoreExec(&VexaZ80Context, to_z80_cycles(std::min(owed, kLongestCatchUp)));
    Vexa.m.z80Run = 0;
}

void release_z80_bus() {
    if (!Vexa.m.z80Run) VexaZ80SyncCycle = frame_clock();
    Vexa.m.z80Run |= kZ80OwnsBus;
}
