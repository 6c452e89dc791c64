// Arithmetic and logic, with the flags they leave.
#pragma once

#include <cstdint>

#include "core/cpu/z80/flags.h"
#include "core/cpu/z80/registers.h"

namespace z80 {

// Does the arithmetic, logic, shifts and decimal adjustment, and works out F from lookup tables
// and from the carries between bits. Sums are held in unsigned values wider than the operands, so
// that the carry out of the top is still there when the flags are made; storing the result cuts it
// to size. Where an operation needs the old carry, it is read before F is overwritten. The
// CB-prefix code passes an opcode field straight in as the shift operation, so the order of those
// enumerators is fixed.
enum AluOperation : unsigned { kAdd, kAdc, kSub, kSbc, kAnd, kXor, kOr, kCp };
enum ShiftOperation : unsigned { kRlc, kRrc, kRl, kRr, kSla, kSra, kSll, kSrl };

// Gives 0 or 1, since kCarry is bit 0, so callers can add it or shift it into place as it is.
inline unsigned carry(Registers& cpu) { return flags(cpu) & kCarry; }

inline void update_flags(Registers& cpu, unsigned kept, unsigned computed) {
    // A flag named in neither argument ends up clear.
    flags(cpu) = (flags(cpu) & kept) | computed;
}

constexpr unsigned kSignZeroParity = kSign | kZero | kParity;

// NZ, Z, NC, C, PO, PE, P, M
inline bool condition_holds(Registers& cpu, unsigned condition) {
    constexpr unsigned kTested[] = {kZero, kCarry, kParity, kSign};
    // Conditions come in pairs, the even one wanting the flag clear and the odd one wanting it
    // set. Condition 3 tests kTested[1], the carry, and holds when it is set; condition 2 holds
    // when it is clear. The table has no entry for conditions above 7.
    return ((flags(cpu) & kTested[condition / 2]) != 0) == (condition % 2 != 0);
}

inline void add8(Registers& cpu, unsigned operand, unsigned carry_in) {
    const unsigned a = accumulator(cpu);
    const unsigned sum = a + operand + carry_in;
    // For 0x7f + 0x01 the three values XOR to 0xfe: carries went into bits 4 and 7 but none came
    // out of bit 7, which gives half carry and overflow without carry.
    flags(cpu) = Z80FlagSZ[sum & 0xff] | carry_flags<8>(a, operand, sum);
    accumulator(cpu) = sum;
}

inline unsigned subtraction_flags(unsigned from, unsigned operand, unsigned difference) {
    // A borrow wraps the unsigned difference, which sets its bit 8: 0x00 - 0x01 gives half carry
    // and carry, but no overflow.
    return Z80FlagSZ[difference & 0xff] | carry_flags<8>(from, operand, difference) | kSubtract;
}

inline void subtract8(Registers& cpu, unsigned from, unsigned operand, unsigned borrow_in) {
    const unsigned difference = from - operand - borrow_in;
    flags(cpu) = subtraction_flags(from, operand, difference);
    accumulator(cpu) = difference;
}

inline void compare8(Registers& cpu, unsigned operand) {
    const unsigned a = accumulator(cpu);
    // Bits 5 and 3 come from the operand here, not from the difference, and A stays as it was.
    flags(cpu) = (subtraction_flags(a, operand, a - operand) & ~kBits53) | (operand & kBits53);
}

inline void set_logic_result(Registers& cpu, uint8_t result, unsigned half_carry) {
    accumulator(cpu) = result;
    flags(cpu) = Z80FlagSZP[result] | half_carry;
}

inline void alu(Registers& cpu, unsigned operation, uint8_t operand) {
    const uint8_t a = accumulator(cpu);
    switch (operation) {
        case kAdd: return add8(cpu, operand, 0);
        // The carry is read as an argument, before add8 replaces F.
        case kAdc: return add8(cpu, operand, carry(cpu));
        case kSub: return subtract8(cpu, a, operand, 0);
        case kSbc: return subtract8(cpu, a, operand, carry(cpu));
        case kAnd: return set_logic_result(cpu, a & operand, kHalfCarry);
        case kXor: return set_logic_result(cpu, a ^ operand, 0);
        case kOr: return set_logic_result(cpu, a | operand, 0);
        default: return compare8(cpu, operand);
    }
}

// INC or DEC, as bit 0 of the opcode says.
inline uint8_t count8(Registers& cpu, unsigned opcode, uint8_t value) {
    const bool down = opcode & 1;
    const uint8_t result = down ? value - 1 : value + 1;
    // Carry survives. The result alone is enough to index the tables: 0x80 can only be reached by
    // INC from 0x7f, which is the overflow case.
    update_flags(cpu, kCarry, down ? Z80FlagDec[result] : Z80FlagInc[result]);
    return result;
}

inline void add16(Registers& cpu, uint16_t& pair, unsigned operand) {
    const unsigned sum = pair + operand;
    // Overflow shares its bit with parity, which this addition must keep, so it is masked out.
    // Half carry is the one into bit 12: 0x0fff + 1 sets it.
    const unsigned carries = carry_flags<16>(pair, operand, sum) & ~kOverflow;
    update_flags(cpu, kSignZeroParity, carries | (sum >> 8 & kBits53));
    pair = sum;
}

// ADC HL or SBC HL.
inline void carry16(Registers& cpu, unsigned operand, bool subtract) {
    // Operand plus carry may reach 0x10000, which would be lost in 16 bits. With HL = 0, operand
    // 0xffff and carry set, ADC gives 0x10000: zero, half carry and carry are all set.
    const unsigned change = operand + carry(cpu);
    const unsigned result = subtract ? cpu.hl - change : cpu.hl + change;
    flags(cpu) = (result >> 8 & (kSign | kBits53)) | flag_if((result & 0xffff) == 0, kZero) |
                 carry_flags<16>(cpu.hl, operand, result) | flag_if(subtract, kSubtract);
    cpu.hl = result;
}

inline uint8_t shifted(unsigned operation, unsigned value, unsigned carry_in) {
    switch (operation) {
        // The return type drops whatever moves above bit 7: 0x81 becomes 0x102 | 1, and so 0x03.
        // The value passed in must itself fit in a byte.
        case kRlc: return value << 1 | value >> 7;
        case kRrc: return value >> 1 | value << 7;
        case kRl: return value << 1 | carry_in;
        case kRr: return value >> 1 | carry_in << 7;
        case kSla: return value << 1;
        // The sign bit is put back, so 0x82 becomes 0xc1.
        case kSra: return value >> 1 | (value & kSign);
        case kSll: return value << 1 | 1;
        default: return value >> 1;
    }
}

// The odd operations go right.
inline unsigned shifted_out(unsigned operation, unsigned value) {
    return operation % 2 ? value & 1 : value >> 7;
}

inline uint8_t shift(Registers& cpu, unsigned operation, uint8_t value) {
    const uint8_t result = shifted(operation, value, carry(cpu));
    flags(cpu) = Z80FlagSZP[result] | shifted_out(operation, value);
    return result;
}

inline void rotate_accumulator(Registers& cpu, unsigned operation) {
    const uint8_t value = accumulator(cpu);
    const uint8_t result = shifted(operation, value, carry(cpu));
    // Unlike shift, this keeps sign, zero and parity; half carry and subtract are cleared.
    update_flags(cpu, kSignZeroParity, (result & kBits53) | shifted_out(operation, value));
    accumulator(cpu) = result;
}

inline void decimal_adjust(Registers& cpu) {
    const unsigned a = accumulator(cpu);
    const unsigned digit = a & 0xf;
    const unsigned subtracted = flags(cpu) & kSubtract;
    const bool had_half_carry = flags(cpu) & kHalfCarry;
    // Both digits are judged on A before correction. Hence the limit 0x99: 0x9a needs 0x66 added,
    // giving 0x00 and a carry.
    const bool carries = carry(cpu) || a > 0x99;
    // After 0x42 - 0x15 = 0x2d with half carry, the digit 0xd can give up 6 without borrowing, so
    // the result is 0x27 and half carry is cleared.
    const bool half_carries = subtracted ? had_half_carry && digit < 6 : digit > 9;
    const unsigned correction = (had_half_carry || digit > 9 ? 0x06 : 0) + (carries ? 0x60 : 0);

    const uint8_t result = subtracted ? a - correction : a + correction;
    flags(cpu) =
        Z80FlagSZP[result] | flag_if(carries, kCarry) | flag_if(half_carries, kHalfCarry) | subtracted;
    accumulator(cpu) = result;
}

inline void complement_accumulator(Registers& cpu) {
    accumulator(cpu) = ~accumulator(cpu);
    // A has already been inverted here, so bits 5 and 3 show its new value.
    update_flags(cpu, kSignZeroParity | kCarry, kHalfCarry | kSubtract | (accumulator(cpu) & kBits53));
}

inline void set_carry(Registers& cpu) {
    update_flags(cpu, kSignZeroParity, kCarry | (accumulator(cpu) & kBits53));
}

inline void complement_carry(Registers& cpu) {
    // The old carry moves into half carry while carry itself is inverted.
    update_flags(cpu, kSignZeroParity, (carry(cpu) ? kHalfCarry : kCarry) | (accumulator(cpu) & kBits53));
}

}  // namespace z80
