// The instructions that a DD or FD prefix changes: those that name HL, (HL), H or L. Their costs leave
// out the prefix's four cycles.
#pragma once

#include <array>
#include <cstdint>

#include "core/cpu/z80/bit_ops.h"
#include "core/cpu/z80/extended_ops.h"
#include "core/cpu/z80/main_ops.h"

namespace z80 {

// The CB byte that, after a DD or FD prefix, selects the bit instructions on (IX+d).
constexpr unsigned kPrefixBits = 0xcb;

enum class IndexedForm : uint8_t {
    kUnchanged,
    kPair,  // the index register in place of HL
    kBits,
    // (IX+d) in place of (HL); H and L remain themselves
    kLoad,
    kStore,
    kStoreImmediate,
    kCount,
    kAlu,
    // Undocumented: the index register's halves in place of H and L
    kHalfMove,
    kHalfImmediate,
    kHalfCount,
    kHalfAlu,
};

// Matches a run-time opcode to a compile-time one, so that execute_main serves here too, with the
// index register as its `active`. EX DE,HL (0xeb) is not listed, since it swaps cpu.hl whatever
// the prefix.
template <unsigned... Opcodes>
struct PairInstructions {
    static constexpr bool contain(unsigned opcode) { return ((opcode == Opcodes) || ...); }

    // The comma with true ends the fold at the first match, so one instruction runs, and
    // execute_main spends its cost. An unlisted opcode does nothing.
    static void execute(Run& run, unsigned opcode, uint16_t& index) {
        (void)((opcode == Opcodes && (execute_main<Opcodes>(run, index), true)) || ...);
    }
};
using HlInstructions =
    PairInstructions<0x09, 0x19, 0x21, 0x22, 0x23, 0x29, 0x2a, 0x2b, 0x39, 0xe1, 0xe3, 0xe5, 0xe9, 0xf9>;

constexpr bool is_half(unsigned operand) { return operand == kH || operand == kL; }

// The order of the tests matters. For example, 0x66 has x 1, y 4 and z 6, so it is kLoad and
// writes H itself, while 0x44 has y 0 and z 4, so it is kHalfMove and copies the index register's
// high byte to B.
constexpr IndexedForm indexed_form(unsigned opcode) {
    using enum IndexedForm;
    const unsigned x = field_x(opcode);
    const unsigned y = field_y(opcode);
    const unsigned z = field_z(opcode);
    const auto by_operand = [](unsigned operand, IndexedForm memory, IndexedForm half) {
        if (operand == kMemory) return memory;
        return is_half(operand) ? half : kUnchanged;
    };

    if (HlInstructions::contain(opcode)) return kPair;
    if (opcode == kPrefixBits) return kBits;
    if (x == 0 && (z == 4 || z == 5)) return by_operand(y, kCount, kHalfCount);
    if (x == 0 && z == 6) return by_operand(y, kStoreImmediate, kHalfImmediate);
    if (x == 2) return by_operand(z, kAlu, kHalfAlu);
    // HALT has kMemory in both y and z, so it must leave before the store test below claims it.
    if (x != 1 || opcode == kOpcodeHalt) return kUnchanged;
    // The memory tests come before the one for halves: 0x74 stores H, not half of the index
    // register.
    if (y == kMemory) return kStore;
    if (z == kMemory) return kLoad;
    // LD IXh,IXh does what LD H,H does, at its cost.
    return (is_half(y) || is_half(z)) && y != z ? kHalfMove : kUnchanged;
}

inline constexpr auto kIndexedForms = [] {
    std::array<IndexedForm, 256> forms{};
    for (unsigned opcode = 0; opcode < forms.size(); ++opcode) forms[opcode] = indexed_form(opcode);
    return forms;
}();

// Returns a reference, so the result can be source or target. `operand` must not be kMemory, which
// byte_register cannot resolve.
inline uint8_t& half_or_register(Registers& cpu, unsigned operand, uint16_t& index) {
    if (operand == kH) return high(index);
    return operand == kL ? low(index) : byte_register(cpu, operand);
}

// Consumes the displacement from the code stream, so call it once per instruction. The sum wraps
// at 16 bits: 0xffff plus 1 is 0x0000.
inline uint16_t displaced(Run& run, uint16_t index) { return index + run.fetch_displacement(); }

// The displacement precedes the immediate byte in the code. Passing `address` in ensures that it
// is fetched first; as two arguments of one call, the fetches could run in either order.
inline void store_immediate(Run& run, uint16_t address) { run.write8(address, run.fetch8()); }

inline void count_in_memory(Run& run, unsigned opcode, uint16_t address) {
    run.write8(address, count8(run.cpu, opcode, run.read8(address)));
}

// Returns false, with only the prefix paid for, when the next opcode is to run as it always does.
inline bool execute_indexed(Run& run, uint16_t& index) {
    // With the prefix's four this makes 19 cycles, or 23 for INC and DEC, which add 4 more.
    constexpr int kMemoryCycles = 15;
    constexpr int kHalfCycles = 5;
    z80_core_state& cpu = run.cpu;
    run.spend(kPrefixCycles);
    const unsigned opcode = run.fetch8();
    const auto half = [&](unsigned operand) -> uint8_t& { return half_or_register(cpu, operand, index); };

    switch (kIndexedForms[opcode]) {
        // Steps back over the opcode so that it can be fetched again. A second prefix also lands
        // here, as 0xdd and 0xfd have x 3.
        case IndexedForm::kUnchanged: run.jump_relative(-1); return false;
        case IndexedForm::kPair: HlInstructions::execute(run, opcode, index); break;
        case IndexedForm::kBits: execute_indexed_bits(run, displaced(run, index)); break;
        case IndexedForm::kLoad:
            byte_register(cpu, field_y(opcode)) = run.read8(displaced(run, index));
            run.spend(kMemoryCycles);
            break;
        case IndexedForm::kStore:
            run.write8(displaced(run, index), byte_register(cpu, field_z(opcode)));
            run.spend(kMemoryCycles);
            break;
        case IndexedForm::kStoreImmediate:
            store_immediate(run, displaced(run, index));
            run.spend(kMemoryCycles);
            break;
        case IndexedForm::kCount:
            count_in_memory(run, opcode, displaced(run, index));
            run.spend(kMemoryCycles + 4);
            break;
        case IndexedForm::kAlu:
            alu(cpu, field_y(opcode), run.read8(displaced(run, index)));
            run.spend(kMemoryCycles);
            break;
        case IndexedForm::kHalfMove:
            half(field_y(opcode)) = half(field_z(opcode));
            run.spend(kHalfCycles);
            break;
        case IndexedForm::kHalfImmediate:
            half(field_y(opcode)) = run.fetch8();
            run.spend(kHalfCycles);
            break;
        case IndexedForm::kHalfCount:
            half(field_y(opcode)) = count8(cpu, opcode, half(field_y(opcode)));
            run.spend(kHalfCycles);
            break;
        case IndexedForm::kHalfAlu:
            alu(cpu, field_y(opcode), half(field_z(opcode)));
            run.spend(kHalfCycles);
            break;
    }
    return true;
}

}  // namespace z80
