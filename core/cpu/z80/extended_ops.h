// The instructions behind an ED prefix. Their costs leave out the prefix's four cycles.
#pragma once

#include <cstdint>

#include "core/cpu/z80/alu.h"
#include "core/cpu/z80/block_ops.h"
#include "core/cpu/z80/run.h"
#include "core/cpu/z80/seldom.h"

namespace z80 {

constexpr int kPrefixCycles = 4;
constexpr unsigned kRefreshCounterBits = 0x7f;

// Where the operand would be (HL), the value is dropped.
inline void input_register(Run& run, unsigned operand) {
    z80_core_state& cpu = run.cpu;
    seldom_taken();
    const uint8_t value = cpu.port_in(cpu.bc);
    if (operand != kMemory) byte_register(cpu, operand) = value;
    update_flags(cpu, kCarry, Z80FlagSZP[value]);
    run.spend(8);
}

inline void output_register(Run& run, unsigned operand) {
    seldom_taken();
    z80_core_state& cpu = run.cpu;
    cpu.port_out(cpu.bc, operand == kMemory ? 0 : byte_register(cpu, operand));
    run.spend(8);
}

inline void transfer_pair(Run& run, uint16_t& pair, bool load) {
    const uint16_t address = run.fetch16();
    if (load) {
        pair = run.read16(address);
    } else {
        run.write16(address, pair);
    }
    run.spend(16);
}

// RETN undoes what an NMI did to IFF1; RETI only returns.
inline void return_from_interrupt(Run& run, bool from_nmi) {
    seldom_taken();
    z80_core_state& cpu = run.cpu;
    run.jump(run.pop());
    run.spend(10);
    if (!from_nmi) return;

    if (cpu.iff1) {
        cpu.iff1 = cpu.iff2;
    } else if (cpu.iff2) {
        cpu.iff1 = kZ80InterruptsOn;
        run.take_interrupt_if_due();
    }
}

inline void load_from_special(Run& run, uint8_t value) {
    static_assert(kZ80InterruptsOn == kParity);
    accumulator(run.cpu) = value;
    update_flags(run.cpu, kCarry, Z80FlagSZ[value] | run.cpu.iff2);
    run.spend(5);
}

// RLD or RRD: the low digit of A and the two digits at (HL) change places in a ring.
inline void rotate_digits(Run& run, bool left) {
    z80_core_state& cpu = run.cpu;
    const unsigned stored = run.read8(cpu.hl);
    const unsigned a = accumulator(cpu);
    run.write8(cpu.hl, left ? stored << 4 | (a & 0xf) : a << 4 | stored >> 4);
    accumulator(cpu) = (a & 0xf0) | (left ? stored >> 4 : stored & 0xf);
    update_flags(cpu, kCarry, Z80FlagSZP[accumulator(cpu)]);
    run.spend(14);
}

// 01yyy111
inline void special_instruction(Run& run, unsigned opcode) {
    seldom_taken();
    z80_core_state& cpu = run.cpu;
    switch (opcode) {
        case 0x47:  // LD I,A
            cpu.i = accumulator(cpu);
            return run.spend(5);
        case 0x4f:  // LD R,A
            cpu.r = accumulator(cpu) - run.refreshes();
            cpu.r7 = accumulator(cpu) & ~kRefreshCounterBits;
            return run.spend(5);
        case 0x57:  // LD A,I
            return load_from_special(run, cpu.i);
        case 0x5f:  // LD A,R
            return load_from_special(run, ((cpu.r + run.refreshes()) & kRefreshCounterBits) | cpu.r7);
        case 0x67:  // RRD
        case 0x6f:  // RLD
            return rotate_digits(run, opcode == 0x6f);
        default: return run.spend(4);
    }
}

inline void execute_extended(Run& run) {
    z80_core_state& cpu = run.cpu;
    run.spend(kPrefixCycles);
    const unsigned opcode = run.fetch8();
    if (is_block_opcode(opcode)) return execute_block(run, opcode);
    if (field_x(opcode) != 1) {  // undefined, and does nothing
        seldom_taken();
        return run.spend(4);
    }

    static constexpr uint8_t kInterruptModes[] = {0, 0, 1, 2};
    const unsigned y = field_y(opcode);
    const bool odd = y % 2;
    switch (field_z(opcode)) {
        case 0:  // IN r,(C)
            return input_register(run, y);
        case 1:  // OUT (C),r
            return output_register(run, y);
        case 2:  // SBC HL,rr, ADC HL,rr
            carry16(cpu, pair_register(cpu, pair_field(opcode), cpu.hl), !odd);
            return run.spend(11);
        case 3:  // LD (nn),rr, LD rr,(nn)
            return transfer_pair(run, pair_register(cpu, pair_field(opcode), cpu.hl), odd);
        case 4:  // NEG
            subtract8(cpu, 0, accumulator(cpu), 0);
            return run.spend(4);
        case 5:  // RETN, RETI
            return return_from_interrupt(run, !odd);
        case 6:  // IM
            seldom_taken();
            cpu.im = kInterruptModes[y % 4];
            return run.spend(4);
        default: return special_instruction(run, opcode);
    }
}

}  // namespace z80
