// The instructions behind a CB prefix: shifts, rotates, BIT, RES and SET.
#pragma once

#include <cstdint>

#include "core/cpu/z80/alu.h"
#include "core/cpu/z80/run.h"

namespace z80 {

enum BitGroup : unsigned { kShift, kBit, kRes, kSet };

inline unsigned bit_mask(unsigned opcode) { return 1u << field_y(opcode); }

inline void test_bit(Registers& cpu, unsigned opcode, uint8_t value) {
    update_flags(cpu, kCarry, kHalfCarry | Z80FlagBit[value & bit_mask(opcode)]);
}

// Any of them but BIT.
inline uint8_t modify_bits(Registers& cpu, unsigned opcode, uint8_t value) {
    switch (field_x(opcode)) {
        case kShift: return shift(cpu, field_y(opcode), value);
        case kRes: return value & ~bit_mask(opcode);
        default: return value | bit_mask(opcode);
    }
}

inline void execute_bits(Run& run) {
    z80_core_state& cpu = run.cpu;
    const unsigned opcode = run.fetch8();
    const bool testing = field_x(opcode) == kBit;

    if (field_z(opcode) != kMemory) {
        uint8_t& operand = byte_register(cpu, field_z(opcode));
        if (testing) {
            test_bit(cpu, opcode, operand);
        } else {
            operand = modify_bits(cpu, opcode, operand);
        }
        run.spend(8);
    } else if (testing) {
        test_bit(cpu, opcode, run.read8(cpu.hl));
        run.spend(12);
    } else {
        run.write8(cpu.hl, modify_bits(cpu, opcode, run.read8(cpu.hl)));
        run.spend(15);
    }
}

// DD CB d op and FD CB d op, after the displacement and with the first prefix paid for.
inline void execute_indexed_bits(Run& run, uint16_t address) {
    z80_core_state& cpu = run.cpu;
    const unsigned opcode = run.fetch8();
    const uint8_t value = run.read8(address);

    if (field_x(opcode) == kBit) {
        test_bit(cpu, opcode, value);
        update_flags(cpu, ~kBits53, address >> 8 & kBits53);
        run.spend(16);
        return;
    }
    const uint8_t result = modify_bits(cpu, opcode, value);
    run.write8(address, result);
    // Undocumented: the register that the opcode names gets a copy.
    if (field_z(opcode) != kMemory) byte_register(cpu, field_z(opcode)) = result;
    run.spend(19);
}

}  // namespace z80
