/*
 * Resets the sub 68000 and tracks its pending interrupts, a bit for each level, from which the
 * core's `irql` is set anew at each request and acknowledgement. A reset asked for by the main CPU
 * stays pending until the sub CPU is released and has its bus.
 */
#include "core/cd/sub_cpu.h"

#include <bit>
#include <utility>

#include "core/cd/poll_detector.h"
#include "core/cpu/m68k/m68k.h"
#include "core/cpu_host.h"

namespace {

// The position of the highest set bit, or 0 for none. Levels 2 and 5 are 0b100100, shifted
// 0b10010, five bits wide. Bit 0 does not count.
uint8_t highest_level(uint32_t levels) { return std::bit_width(levels >> 1); }

}  // namespace

int VexaSubCpuInit() {
    power_on_68000(VexaSubCpu, VexaSubCpuIrqAck);
    return 0;
}

int VexaSubCpuReset() {
    if (!Vexa.rom) return 1;
    // The main CPU is in the middle of a run.
    m68k_core_state* const running = std::exchange(M68kCurrent, &VexaSubCpu);
    M68kReset();
    M68kCurrent = running;
    sub_cpu_left_poll_loop();
    return 0;
}

int VexaSubCpuIrq(int level) {
    uint8_t& pending = mcd().m.s68k_pend_irq;
    pending |= 1 << level;
    VexaSubCpu.irql = highest_level(pending);
    return 0;
}

int VexaSubCpuIrqAck(int level) {
    uint8_t& pending = mcd().m.s68k_pend_irq;
    pending &= ~(1 << (level & 7));
    VexaSubCpu.irql = highest_level(pending & gate_byte(kGateIrqMask));
    sub_cpu_left_poll_loop();
    return 0;
}

void control_sub_cpu(uint8_t value) {
    cd_misc_state& m = mcd().m;
    m.s68k_ctl = value & (kSubReleased | kSubBusRequested);
    if (!(value & kSubReleased)) m.state_flags |= kSubResetPending;
    if (sub_cpu_runs() && (m.state_flags & kSubResetPending)) {
        VexaSubCpuReset();
        m.state_flags &= ~kSubResetPending;
    }
}
