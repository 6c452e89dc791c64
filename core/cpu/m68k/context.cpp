// The two CPUs' records, and the services that a memory handler may call in the middle of a run.
#include "core/cpu/m68k/m68k.h"

m68k_core_state VexaCpu;
m68k_core_state VexaSubCpu;
m68k_core_state* M68kCurrent;

uint32_t M68kSFlag;
uint32_t M68kIntMask;

int32_t VexaCpuCyclesDone;
int32_t VexaCpuCyclesTarget;
int32_t VexaSubCpuCyclesDone;
int32_t VexaSubCpuCyclesTarget;

void M68kMapFetch(m68k_core_state& cpu, unsigned first_bank, unsigned bank_count, const void* memory) {
    const uintptr_t address_zero = reinterpret_cast<uintptr_t>(memory) - (uintptr_t{first_bank} << 16);
    for (unsigned bank = first_bank; bank < first_bank + bank_count; ++bank) cpu.fetch[bank] = address_zero;
    // A run in progress sees the new map from its next jump or branch on.
    if (cpu.exec_flags & kM68kRunning) cpu.run.fetch_floor = UINTPTR_MAX;
}

int M68kIrqPending() { return M68kCurrent->irql > M68kIntMask ? M68kCurrent->irql : 0; }

int M68kReset() {
    constexpr uint16_t kSupervisorAllMasked = 0x2700;
    M68kInit();
    m68k_core_state& cpu = *M68kCurrent;
    if (cpu.exec_flags & kM68kRunning) return 1;

    cpu.sr = kSupervisorAllMasked | (cpu.sr & 0xff);
    cpu.irql = 0;
    cpu.exec_flags = 0;
    cpu.inactive_sp = 0;
    cpu.areg[7] = cpu.read32(0);
    cpu.pc = cpu.read32(4);
    return 0;
}
