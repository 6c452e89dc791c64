// One call of Z80CoreExec: the program counter and the budget, which stay in host registers for as
// long as it lasts, and the memory accesses that instructions are made of.
#pragma once

#include <cstdint>

#include "core/cpu/z80/code_stream.h"
#include "core/cpu/z80/interrupts.h"
#include "core/cpu/z80/memory.h"
#include "core/cpu/z80/z80.h"
#include "core/machine.h"
#include "core/z80_bus.h"

namespace z80 {

class Run : public CodeStream {
public:
    Run(z80_core_state& context, int cycles)
        : CodeStream(context), cpu(context), budget(cycles - context.cycles_pending), requested_(cycles) {}

    z80_core_state& cpu;
    int budget;
    bool interrupt_armed = false;  // an EI found the line asserted

    void spend(int cycles) { budget -= cycles; }
    int elapsed() const { return requested_ - budget; }

    // R is not counted fetch by fetch, but taken to advance once every four cycles.
    int refreshes() const { return elapsed() / 4; }

    uint8_t read8(uint16_t address) {
        if (in_ram(address)) [[likely]]
            return ram(address);
        return VexaZ80Read8(address);
    }

    void write8(uint16_t address, uint8_t value) {
        if (in_ram(address)) [[likely]] {
            ram(address) = value;
        } else {
            reach_machine([=] { VexaZ80Write8(address, value); });
        }
    }

    uint16_t read16(uint16_t address) {
        if (address < kLastRamByte) [[likely]]
            return ram_[address + 1] << 8 | ram_[address];
        return read_word(address);
    }

    void write16(uint16_t address, uint16_t value) {
        if (address < kLastRamByte) [[likely]] {
            ram_[address] = value & 0xff;
            ram_[address + 1] = value >> 8;
        } else {
            reach_machine([=] { write_word(address, value); });
        }
    }

    void push(uint16_t value) { write16(cpu.sp -= 2, value); }

    uint16_t pop() {
        const uint16_t top = cpu.sp;
        cpu.sp = top + 2;
        return read16(top);
    }

    void call(uint16_t target) {
        push(pc());
        jump(target);
    }

    void take_interrupt_if_due() {
        if (!interrupt_due(cpu)) return;
        cpu.pc = pc();
        reach_machine([this] { accept_interrupt(cpu); });
        jump(cpu.pc);
    }

private:
    static constexpr unsigned kLastRamByte = sizeof Vexa.zram - 1;

    // A write through the banked window can reset the Z80, which takes the rest of its budget.
    template <typename Write>
    void reach_machine(Write write) {
        cpu.cycles_budget = budget;
        write();
        budget = cpu.cycles_budget;
    }

    uint8_t& ram(uint16_t address) { return ram_[address % sizeof Vexa.zram]; }

    int requested_;
    uint8_t* ram_ = opaque(Vexa.zram);
};

}  // namespace z80
