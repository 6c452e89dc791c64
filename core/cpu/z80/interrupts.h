#pragma once

#include "core/cpu/z80/z80.h"

namespace z80 {

inline bool interrupt_due(const z80_core_state& cpu) { return cpu.irq_state != kZ80LineClear && cpu.iff1; }

// Calls the handler from cpu.pc, and leaves its cost owed to the next run.
void accept_interrupt(z80_core_state& cpu);

}  // namespace z80
