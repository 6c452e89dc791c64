// The registers as opcodes number them.
#pragma once

#include <cstdint>

#include "core/cpu/z80/z80.h"
#include "core/words.h"

namespace z80 {

using Registers = z80_register_image;

// An opcode is xxyyyzzz: a group, then two fields that name registers, operations or conditions.
constexpr unsigned field_x(unsigned opcode) { return opcode >> 6; }
constexpr unsigned field_y(unsigned opcode) { return opcode >> 3 & 7; }
constexpr unsigned field_z(unsigned opcode) { return opcode & 7; }
constexpr unsigned pair_field(unsigned opcode) { return opcode >> 4 & 3; }

enum ByteOperand : unsigned { kB, kC, kD, kE, kH, kL, kMemory, kA };
enum PairOperand : unsigned { kBc, kDe, kHl, kSpOrAf };

inline uint8_t& low(uint16_t& pair) { return reinterpret_cast<uint8_t*>(&pair)[0]; }
inline uint8_t& high(uint16_t& pair) { return reinterpret_cast<uint8_t*>(&pair)[1]; }

inline uint8_t& accumulator(Registers& cpu) { return high(cpu.af); }
inline uint8_t& flags(Registers& cpu) { return low(cpu.af); }

// `operand` is not kMemory. The image starts C B E D L H F A.
inline uint8_t& byte_register(Registers& cpu, unsigned operand) {
    return reinterpret_cast<uint8_t*>(&cpu)[operand ^ (operand != kA)];
}

// `active` stands in for HL: HL itself, or the index register that a prefix chose.
inline uint16_t& pair_register(Registers& cpu, unsigned operand, uint16_t& active) {
    switch (operand) {
        case kBc: return cpu.bc;
        case kDe: return cpu.de;
        case kHl: return active;
        default: return cpu.sp;
    }
}

}  // namespace z80
