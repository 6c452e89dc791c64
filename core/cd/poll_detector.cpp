/*
 * Counts how often the sub CPU reads the same register in quick succession and stops it once that
 * looks like a waiting loop. VexaCdPollRead does the counting and parks it; a write by the main
 * CPU wakes it through the two wake functions.
 */
#include "core/cd/poll_detector.h"

#include "core/cpu/m68k/m68k.h"
#include "core/machine.h"

namespace {

constexpr uint32_t kLongestPollLoop = 124;  // in sub-CPU cycles
constexpr uint32_t kPollsToPark = 17;

uint32_t VexaSubPollLast;  // the register last read in the low byte, the time of that read above it
uint32_t VexaSubPollCount;
bool parked;  // as opposed to stopped by a STOP instruction

uint32_t polled_register() { return VexaSubPollLast & 0xff; }
uint32_t polled_time() { return VexaSubPollLast >> 8; }

uint32_t sub_clock() {
    if (VexaOptions & kOptionCdBetterSync) return VexaSubCpuCyclesDone;
    return VexaSubCpuCyclesTarget - VexaSubCpu.cycles_left;
}

void park() {
    VexaSubCpu.exec_flags |= kM68kStopped;
    VexaSubCpu.cycles_left = 0;
    parked = true;
}

void wake() {
    VexaSubCpu.exec_flags &= ~kM68kStopped;
    VexaSubPollLast = 0;
    parked = false;
}

}  // namespace

void reset_poll_detector() {
    // A CPU halted by its own STOP instruction is not woken here.
    if (parked) wake();
    VexaSubPollLast = 0;
    VexaSubPollCount = 0;
}

uint32_t VexaCdPollRead(uint32_t offset, uint32_t value) {
    if (VexaSubCpu.exec_flags & kM68kStopped) return value;
    // The first read sets the count to 0, so the 18th in a row parks the CPU.
    if (offset != polled_register() || sub_clock() - polled_time() > kLongestPollLoop) {
        VexaSubPollCount = 0;
    } else if (++VexaSubPollCount >= kPollsToPark) {
        park();
    }
    VexaSubPollLast = offset | sub_clock() << 8;
    return value;
}

void wake_sub_cpu_parked_on(uint32_t offset) {
    if (VexaSubPollCount >= kPollsToPark) wake_sub_cpu_reading(offset);
}

void wake_sub_cpu_reading(uint32_t offset) {
    // Registers match by word: a write to 0x0e wakes a CPU polling 0x0f.
    if (polled_register() / 2 == offset / 2) wake();
}

void sub_cpu_left_poll_loop() { parked = false; }
