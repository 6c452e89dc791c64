// The Sega CD's own 68000 and its interrupt controller.
#pragma once

#include "core/cd/gate_registers.h"

constexpr int kIrqGraphics = 1;
constexpr int kIrqMainCpu = 2;
constexpr int kIrqTimer = 3;
constexpr int kIrqDrive = 4;
constexpr int kIrqController = 5;

int VexaSubCpuInit();
// Takes the vectors from PRG-RAM. Returns 1 without a CD record.
int VexaSubCpuReset();

// Raises a level whether or not it is enabled.
int VexaSubCpuIrq(int level);
int VexaSubCpuIrqAck(int level);

// The main CPU's write to the reset and bus-request register.
void control_sub_cpu(uint8_t value);

inline bool sub_cpu_runs() { return (mcd().m.s68k_ctl & (kSubReleased | kSubBusRequested)) == kSubReleased; }

inline bool sub_irq_enabled(int level) { return gate_byte(kGateIrqMask) >> level & 1; }

inline void request_sub_irq(int level) {
    if (sub_irq_enabled(level)) VexaSubCpuIrq(level);
}
