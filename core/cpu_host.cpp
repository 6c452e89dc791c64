/*
 * Prepares and resets 68000 contexts, acknowledges the main one's interrupts, and copies registers
 * between a context and a save block. VexaCpuInit must come before VexaCpuReset, since
 * power_on_68000 wipes the whole context. Saving and loading handle the same fields, so a field
 * added to one needs its counterpart in the other.
 */
#include "core/cpu_host.h"

#include "core/copy.h"
#include "core/cpu/m68k/m68k.h"
#include "core/machine.h"
#include "core/video/registers.h"

namespace {

constexpr uint16_t kPowerOnSr = 0x2704;  // supervisor, interrupts masked, Z set
constexpr uint8_t kHighestIrqLevel = 7;

// Any number but kMainCpu selects the Sega CD's processor.
m68k_core_state& context_of(int cpu) { return cpu == kMainCpu ? VexaCpu : VexaSubCpu; }

}  // namespace

void power_on_68000(m68k_core_state& context, int (*acknowledge_irq)(int level)) {
    // Clears the callback too, so the fields below must be set after it.
    context = {};
    context.irq_ack_callback = acknowledge_irq;
    context.sr = kPowerOnSr;
    M68kInit();
}

int VexaCpuInit() {
    power_on_68000(VexaCpu, VexaCpuIack);
    return 0;
}

int VexaCpuReset() {
    if (!Vexa.rom) return 1;
    M68kCurrent = &VexaCpu;
    M68kReset();
    return 0;
}

int VexaCpuIack(int level) {
    if (level == kHintLevel) Vexa.video.pendingInts &= ~(kPendingHint | kPendingVint);
    if (level == kVintLevel) Vexa.video.pendingInts &= ~kPendingVint;
    VexaCpu.irql = 0;
    return 0;
}

CpuSnapshot VexaCpuSnapshot() {
    CpuSnapshot snapshot;
    VexaCopy32(&snapshot[0], VexaCpu.dreg, 8);
    VexaCopy32(&snapshot[8], VexaCpu.areg, 8);
    snapshot[16] = VexaCpu.pc;
    return snapshot;
}

int VexaCpuSaveBlock(m68k_save_block* block, int cpu) {
    const m68k_core_state& context = context_of(cpu);
    VexaCopy32(block->dreg, context.dreg, 8);
    VexaCopy32(block->areg, context.areg, 8);
    block->pc = context.pc;
    block->sr = context.sr;
    block->inactive_sp = context.inactive_sp;
    block->irql = context.irql;
    block->stopped = (context.exec_flags & kM68kStopped) != 0;
    return 0;
}

int VexaCpuLoadBlock(const m68k_save_block* block, int cpu) {
    m68k_core_state& context = context_of(cpu);
    VexaCopy32(context.dreg, block->dreg, 8);
    VexaCopy32(context.areg, block->areg, 8);
    context.pc = block->pc;
    context.sr = block->sr;
    context.inactive_sp = block->inactive_sp;
    // A level above 7 from a damaged block becomes 0, no interrupt.
    context.irql = block->irql <= kHighestIrqLevel ? block->irql : 0;
    // Cleared first, so that loading a running state wakes a stopped processor; the other flags
    // stay as they were.
    context.exec_flags &= ~kM68kStopped;
    if (block->stopped & 1) context.exec_flags |= kM68kStopped;
    return 0;
}
