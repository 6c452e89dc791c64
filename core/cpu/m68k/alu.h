// The shapes that the computing instructions share. An operation is a type whose apply<Size>() returns
// the result and sets the flags.
#pragma once

#include "core/cpu/m68k/dispatch.h"
#include "core/cpu/m68k/flags.h"
#include "core/cpu/m68k/operand.h"

namespace m68k {

// Holds just the bit rule and has no apply<Size>(), so it has to be wrapped in an operation that
// sets flags before unary() or binary() can use it. The next two are built alike.
struct Or {
    static uint32_t bits(uint32_t a, uint32_t b) { return a | b; }
};

struct And {
    static uint32_t bits(uint32_t a, uint32_t b) { return a & b; }
};

struct ExclusiveOr {
    static uint32_t bits(uint32_t a, uint32_t b) { return a ^ b; }
};

// target = operation(target)
template <typename Operation, Size S, Mode M, int Cycles>
[[gnu::flatten]] void unary() {
    const Operand<S, M> target;
    target.write(Operation::template apply<S>(target.read()));
    finish(Cycles);
}

// target = operation(target, source)
template <typename Operation, Size S, typename Source, typename Target, int Cycles>
[[gnu::flatten]] void binary() {
    // The source is read before the target exists, so a step such as (A0)+ is done when the target
    // works out its own address.
    const uint32_t source = Source().read();
    const Target target;
    target.write(Operation::template apply<S>(target.read(), source));
    finish(Cycles);
}

// NEG, NEGX and NOT
template <typename Operation, Size S>
void install_unary(Pattern pattern) {
    install_modes<kDataAlterableModes>(
        pattern | size_field(S), [](auto to) { return &unary<Operation, S, to, kModifyCycles<S, to, 6>>; });
}

// <ea>,Dn
template <typename Operation, Size S, ModeSet Sources>
void install_into_register(Pattern pattern) {
    // The mode reaches the lambda as a compile-time constant, so a handler is built for each
    // source mode with its cycle count already fixed.
    install_modes<Sources>(pattern | kAnyHigh | size_field(S), [](auto from) {
        constexpr int kCycles = S == kLong ? kLongIntoRegisterCycles<from> : 4 + kEaCycles<S, from>;
        return &binary<Operation, S, Operand<S, from>, RegisterOperand<S>, kCycles>;
    });
}

// Dn,<ea>
template <typename Operation, Size S, ModeSet Targets>
void install_from_register(Pattern pattern) {
    install_modes<Targets>(pattern | kAnyHigh | size_field(S), [](auto to) {
        return &binary<Operation, S, RegisterOperand<S>, Operand<S, to>, kModifyCycles<S, to>>;
    });
}

// #imm,<ea>
template <typename Operation, Size S, int LongRegisterCycles = 8>
void install_from_immediate(Pattern pattern) {
    install_modes<kDataAlterableModes>(pattern | size_field(S), [](auto to) {
        // The immediate is charged as a source mode, on top of the work on the target. Callers can
        // set the cost of a long in a register where it is not 8.
        constexpr int kCycles = kEaCycles<S, kImmediate> + kModifyCycles<S, to, LongRegisterCycles>;
        return &binary<Operation, S, Operand<S, kImmediate>, Operand<S, to>, kCycles>;
    });
}

// Dy,Dx and -(Ay),-(Ax), the forms of the instructions that work through a number of many bytes.
template <typename Operation, Size S, int RegisterCycles>
void install_chained(Pattern pattern) {
    // Bit 3 of the opcode separates the two forms: clear for registers, set for memory. ADDX.W
    // D0,D1 is 0xd340, and ADDX.W -(A0),-(A1) is 0xd348.
    constexpr Pattern kInMemory = 0x0008;
    install(pattern | size_field(S) | kAnyHigh | kAnyLow,
            binary<Operation, S, Operand<S, kDataRegister>, RegisterOperand<S>, RegisterCycles>);
    install_mode_pairs<kDecrementModes>(pattern | size_field(S) | kInMemory, [](auto from, auto to) {
        return &binary<Operation, S, Operand<S, from>, Operand<S, to, kHighField>, (S == kLong ? 30 : 18)>;
    });
}

}  // namespace m68k
