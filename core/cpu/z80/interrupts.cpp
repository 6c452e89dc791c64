/*
 * Accepts interrupts by pushing cpu.pc, jumping to a handler and adding the cost to
 * cycles_pending. A maskable interrupt is first recorded in irq_state and waits there while iff1
 * is clear; the NMI skips that test. Both paths share leave_program, so cpu.pc must already hold
 * the return address.
 */
#include "core/cpu/z80/interrupts.h"

#include "core/cpu/z80/memory.h"

namespace z80 {
namespace {

constexpr uint16_t kMode1Handler = 0x0038;
constexpr uint16_t kNmiHandler = 0x0066;
constexpr unsigned kRestartTarget = 0x38;  // within an RST opcode

constexpr int kRestartCycles = 13;
constexpr int kVectoredCycles = 17;
constexpr int kNmiCycles = 11;

void leave_program(z80_core_state& cpu) {
    cpu.halted = 0;
    cpu.iff1 = 0;
    cpu.sp -= 2;
    write_word(cpu.sp, cpu.pc);
}

// Leaves iff2 alone, unlike accept_interrupt, so it still tells whether interrupts were enabled.
void accept_nmi(z80_core_state& cpu) {
    cpu.cycles_pending += kNmiCycles;
    leave_program(cpu);
    cpu.pc = kNmiHandler;
}

}  // namespace

void accept_interrupt(z80_core_state& cpu) {
    if (cpu.irq_state == kZ80LineHeld) cpu.irq_state = kZ80LineClear;
    const uint8_t data_bus = cpu.irq_ack(cpu.irq_line);
    cpu.iff2 = 0;
    leave_program(cpu);

    // With i at 0x12 and 0xff on the bus, mode 2 reads the handler's address from 0x12ff and
    // 0x1300.
    if (cpu.im == 2) {
        cpu.pc = read_word(cpu.i << 8 | data_bus);
        cpu.cycles_pending += kVectoredCycles;
    } else {
        // In mode 0 the byte is an instruction; it is taken to be an RST.
        cpu.pc = cpu.im == 1 ? kMode1Handler : data_bus & kRestartTarget;
        cpu.cycles_pending += kRestartCycles;
    }
}

}  // namespace z80

void Z80CoreSetIrq(z80_core_state* cpu, int line, int state) {
    if (line == kZ80NmiLine) return z80::accept_nmi(*cpu);

    cpu->irq_state = state;
    if (state != kZ80LineClear) cpu->irq_line = line;
    if (z80::interrupt_due(*cpu)) z80::accept_interrupt(*cpu);
}

// Nothing drives the data bus.
int Z80CoreDefaultIrqAck(int /*line*/) { return 0xff; }
