// One call of Z80CoreExec: the program counter and the budget, which stay in host registers for as
// long as it lasts, and the memory accesses that instructions are made of.
#pragma once

#include <cstdint>

#include "core/cpu/z80/interrupts.h"
#include "core/cpu/z80/memory.h"
#include "core/cpu/z80/z80.h"

namespace z80 {

class Run {
public:
    Run(z80_core_state& context, int cycles)
        : cpu(context), budget(cycles - context.cycles_pending), requested_(cycles) {
        jump(cpu.pc);
    }

    z80_core_state& cpu;
    int budget;
    bool interrupt_armed = false;  // an EI found the line asserted

    void spend(int cycles) { budget -= cycles; }
    int elapsed() const { return requested_ - budget; }

    // R is not counted fetch by fetch, but taken to advance once every four cycles.
    int refreshes() const { return elapsed() / 4; }

    uint16_t pc() const { return static_cast<uint16_t>(pc_ptr_ - pc_base_); }

    void jump(uint16_t target) {
        pc_base_ = cpu.fetch_pages[target / kZ80PageSize];
        pc_ptr_ = pc_base_ + target;
        page_end_ = pc_base_ + (target | (kZ80PageSize - 1)) + 1;
    }

    void jump_relative(int distance) {
        pc_ptr_ += distance;
        if (page_end_ - pc_ptr_ > kZ80PageSize) [[unlikely]]
            jump(pc());
    }

    uint8_t peek() {
        if (pc_ptr_ == page_end_) [[unlikely]]
            jump(pc());
        return *reinterpret_cast<const uint8_t*>(pc_ptr_);
    }

    // Steps over the byte that peek() gave.
    void skip() { ++pc_ptr_; }

    uint8_t fetch8() {
        const uint8_t value = peek();
        skip();
        return value;
    }

    uint16_t fetch16() {
        const uint8_t low_byte = fetch8();
        return fetch8() << 8 | low_byte;
    }

    int fetch_displacement() { return static_cast<int8_t>(fetch8()); }

    uint8_t read8(uint16_t address) { return read_data(address); }

    // A write through the banked window can reset the Z80, which takes the rest of its budget.
    void write8(uint16_t address, uint8_t value) {
        if (in_ram(address)) [[likely]] {
            ram_byte(address) = value;
            return;
        }
        cpu.cycles_budget = budget;
        VexaZ80Write8(address, value);
        budget = cpu.cycles_budget;
    }

    uint16_t read16(uint16_t address) {
        const uint8_t low_byte = read8(address);
        return read8(address + 1) << 8 | low_byte;
    }

    void write16(uint16_t address, uint16_t value) {
        write8(address, value & 0xff);
        write8(address + 1, value >> 8);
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
        write_back();
        accept_interrupt(cpu);
        budget = cpu.cycles_budget;
        jump(cpu.pc);
    }

    void write_back() {
        cpu.pc = pc();
        cpu.cycles_budget = budget;
    }

private:
    int requested_;

    // Host addresses. The next byte of code lies in the page that ends at page_end_, or is the first
    // of the page after it, which may be anywhere.
    uintptr_t pc_ptr_;
    uintptr_t pc_base_;
    uintptr_t page_end_;
};

}  // namespace z80
