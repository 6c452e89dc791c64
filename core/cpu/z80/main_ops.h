// The unprefixed instructions, decoded at compile time from the fields of their opcodes. `active` is
// HL, or the index register that a DD or FD prefix puts in its place.
#pragma once

#include <cstdint>
#include <utility>

#include "core/cpu/z80/alu.h"
#include "core/cpu/z80/run.h"

namespace z80 {

constexpr uint8_t kOpcodeHalt = 0x76;
constexpr uint8_t kOpcodeEi = 0xfb;

template <unsigned Operand>
uint8_t read_operand(Run& run) {
    if constexpr (Operand == kMemory) {
        return run.read8(run.cpu.hl);
    } else {
        return byte_register(run.cpu, Operand);
    }
}

template <unsigned Operand>
void write_operand(Run& run, uint8_t value) {
    if constexpr (Operand == kMemory) {
        run.write8(run.cpu.hl, value);
    } else {
        byte_register(run.cpu, Operand) = value;
    }
}

inline void branch_if(Run& run, bool taken, int cycles_if_not) {
    const int distance = run.fetch_displacement();
    if (taken) run.jump_relative(distance);
    run.spend(taken ? cycles_if_not + 5 : cycles_if_not);
}

inline void jump_if(Run& run, bool taken) {
    const uint16_t target = run.fetch16();
    if (taken) run.jump(target);
    run.spend(10);
}

inline void call_if(Run& run, bool taken) {
    const uint16_t target = run.fetch16();
    if (taken) run.call(target);
    run.spend(taken ? 17 : 10);
}

inline void halt(Run& run) {
    run.cpu.halted = 1;
    run.budget = 0;
    run.take_interrupt_if_due();
}

inline void enable_interrupts(Run& run) {
    run.spend(4);
    run.cpu.iff2 = kZ80InterruptsOn;
    if (run.cpu.iff1) return;

    run.cpu.iff1 = kZ80InterruptsOn;
    while (run.peek_opcode() == kOpcodeEi) {
        run.skip_opcode();
        run.spend(4);
    }
    if (run.cpu.irq_state != kZ80LineClear) run.interrupt_armed = true;
    // No interrupt may come between EI and the next instruction, so the run cannot end here.
    if (run.budget <= 0) run.budget = 1;
}

// 00yyy000: NOP, EX AF,AF', DJNZ, JR, JR cc
template <unsigned Y>
void relative_jumps(Run& run) {
    z80_core_state& cpu = run.cpu;
    if constexpr (Y == 0) {
        run.spend(4);
    } else if constexpr (Y == 1) {
        std::swap(cpu.af, cpu.af_alt);
        run.spend(4);
    } else if constexpr (Y == 2) {
        branch_if(run, --high(cpu.bc) != 0, 8);
    } else if constexpr (Y == 3) {
        branch_if(run, true, 7);
    } else {
        branch_if(run, condition_holds(cpu, Y - 4), 7);
    }
}

// 00ppq010: A to or from (BC), (DE) or (nn), and HL to or from (nn)
template <unsigned Pair, bool Load>
void indirect_transfer(Run& run, uint16_t& active) {
    z80_core_state& cpu = run.cpu;
    const uint16_t address = Pair == kBc ? cpu.bc : Pair == kDe ? cpu.de : run.fetch16();
    if constexpr (Pair == kHl && Load) {
        active = run.read16(address);
    } else if constexpr (Pair == kHl) {
        run.write16(address, active);
    } else if constexpr (Load) {
        accumulator(cpu) = run.read8(address);
    } else {
        run.write8(address, accumulator(cpu));
    }
    constexpr int kCycles[] = {7, 7, 16, 13};
    run.spend(kCycles[Pair]);
}

// 00yyy111: RLCA, RRCA, RLA, RRA, DAA, CPL, SCF, CCF
template <unsigned Y>
void accumulator_operation(Registers& cpu) {
    if constexpr (Y <= kRr) rotate_accumulator(cpu, Y);
    if constexpr (Y == 4) decimal_adjust(cpu);
    if constexpr (Y == 5) complement_accumulator(cpu);
    if constexpr (Y == 6) set_carry(cpu);
    if constexpr (Y == 7) complement_carry(cpu);
}

// Opcodes 00 to 3F.
template <unsigned Opcode>
void first_quarter(Run& run, uint16_t& active) {
    constexpr unsigned y = field_y(Opcode);
    constexpr unsigned z = field_z(Opcode);
    constexpr bool odd = y % 2;
    uint16_t& pair = pair_register(run.cpu, pair_field(Opcode), active);

    if constexpr (z == 0) {
        relative_jumps<y>(run);
    } else if constexpr (z == 1 && odd) {  // ADD HL,rr
        add16(run.cpu, active, pair);
        run.spend(11);
    } else if constexpr (z == 1) {  // LD rr,nn
        pair = run.fetch16();
        run.spend(10);
    } else if constexpr (z == 2) {
        indirect_transfer<pair_field(Opcode), odd>(run, active);
    } else if constexpr (z == 3) {  // INC rr, DEC rr
        pair += odd ? -1 : 1;
        run.spend(6);
    } else if constexpr (z == 4 || z == 5) {  // INC r, DEC r
        write_operand<y>(run, count8(run.cpu, Opcode, read_operand<y>(run)));
        run.spend(y == kMemory ? 11 : 4);
    } else if constexpr (z == 6) {  // LD r,n
        write_operand<y>(run, run.fetch8());
        run.spend(y == kMemory ? 10 : 7);
    } else {
        accumulator_operation<y>(run.cpu);
        run.spend(4);
    }
}

inline void exchange_with_shadows(Registers& cpu) {
    std::swap(cpu.bc, cpu.bc_alt);
    std::swap(cpu.de, cpu.de_alt);
    std::swap(cpu.hl, cpu.hl_alt);
}

// The opcodes of the last quarter that belong to no family.
template <unsigned Opcode>
void single_instruction(Run& run, uint16_t& active) {
    z80_core_state& cpu = run.cpu;
    if constexpr (Opcode == 0xc3) {  // JP nn
        jump_if(run, true);
    } else if constexpr (Opcode == 0xc9) {  // RET
        run.jump(run.pop());
        run.spend(10);
    } else if constexpr (Opcode == 0xcd) {  // CALL nn
        call_if(run, true);
    } else if constexpr (Opcode == 0xd3) {  // OUT (n),A
        cpu.port_out(accumulator(cpu) << 8 | run.fetch8(), accumulator(cpu));
        run.spend(11);
    } else if constexpr (Opcode == 0xd9) {  // EXX
        exchange_with_shadows(cpu);
        run.spend(4);
    } else if constexpr (Opcode == 0xdb) {  // IN A,(n)
        accumulator(cpu) = cpu.port_in(accumulator(cpu) << 8 | run.fetch8());
        run.spend(11);
    } else if constexpr (Opcode == 0xe3) {  // EX (SP),HL
        const uint16_t stacked = run.read16(cpu.sp);
        run.write16(cpu.sp, std::exchange(active, stacked));
        run.spend(19);
    } else if constexpr (Opcode == 0xe9) {  // JP (HL)
        run.jump(active);
        run.spend(4);
    } else if constexpr (Opcode == 0xeb) {  // EX DE,HL
        std::swap(cpu.de, cpu.hl);
        run.spend(4);
    } else if constexpr (Opcode == 0xf3) {  // DI
        cpu.iff1 = cpu.iff2 = 0;
        run.spend(4);
    } else if constexpr (Opcode == 0xf9) {  // LD SP,HL
        cpu.sp = active;
        run.spend(6);
    } else {
        static_assert(Opcode == kOpcodeEi);
        enable_interrupts(run);
    }
}

// Opcodes C0 to FF, but for the prefixes.
template <unsigned Opcode>
void last_quarter(Run& run, uint16_t& active) {
    constexpr unsigned y = field_y(Opcode);
    constexpr unsigned z = field_z(Opcode);
    constexpr unsigned p = pair_field(Opcode);
    constexpr bool even = y % 2 == 0;
    z80_core_state& cpu = run.cpu;
    uint16_t& stacked = p == kSpOrAf ? cpu.af : pair_register(cpu, p, active);

    if constexpr (z == 0) {  // RET cc
        const bool taken = condition_holds(cpu, y);
        if (taken) run.jump(run.pop());
        run.spend(taken ? 11 : 5);
    } else if constexpr (z == 1 && even) {  // POP rr
        stacked = run.pop();
        run.spend(10);
    } else if constexpr (z == 2) {  // JP cc,nn
        jump_if(run, condition_holds(cpu, y));
    } else if constexpr (z == 4) {  // CALL cc,nn
        call_if(run, condition_holds(cpu, y));
    } else if constexpr (z == 5 && even) {  // PUSH rr
        run.push(stacked);
        run.spend(11);
    } else if constexpr (z == 6) {  // ADD A,n to CP n
        alu(cpu, y, run.fetch8());
        run.spend(7);
    } else if constexpr (z == 7) {  // RST
        run.call(y * 8);
        run.spend(11);
    } else {
        single_instruction<Opcode>(run, active);
    }
}

template <unsigned Opcode>
void execute_main(Run& run, uint16_t& active) {
    constexpr unsigned x = field_x(Opcode);
    constexpr unsigned y = field_y(Opcode);
    constexpr unsigned z = field_z(Opcode);

    if constexpr (x == 0) {
        first_quarter<Opcode>(run, active);
    } else if constexpr (Opcode == kOpcodeHalt) {
        halt(run);
    } else if constexpr (x == 1) {  // LD r,r
        write_operand<y>(run, read_operand<z>(run));
        run.spend(y == kMemory || z == kMemory ? 7 : 4);
    } else if constexpr (x == 2) {  // ADD A,r to CP r
        alu(run.cpu, y, read_operand<z>(run));
        run.spend(z == kMemory ? 7 : 4);
    } else {
        last_quarter<Opcode>(run, active);
    }
}

}  // namespace z80
