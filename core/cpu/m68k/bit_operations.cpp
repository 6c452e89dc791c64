// BTST, BCHG, BCLR and BSET.
#include "core/cpu/m68k/dispatch.h"
#include "core/cpu/m68k/operand.h"

namespace m68k {
namespace {

enum BitOperation { kTest, kChange, kClear, kSet };  // in the order of the opcode's bits 7-6

template <BitOperation Operation, Mode M>
constexpr int bit_cycles() {
    // On a register, the time for the highest bits is charged for all.
    if (M == kDataRegister) return Operation == kTest ? 6 : Operation == kClear ? 10 : 8;
    return (Operation == kTest ? 4 : 8) + kEaCycles<kByte, M>;
}

template <BitOperation Operation, Mode Number, Mode M>
[[gnu::flatten]] void operate_on_bit() {
    // A register target is a whole long and a memory target one byte, so bit number 10 is bit 10
    // of a register but, modulo 8, bit 2 of a byte.
    constexpr Size kSize = M == kDataRegister ? kLong : kByte;
    const uint32_t bit = 1U << Operand<kByte, Number, kHighField>().read() % kBits<kSize>;
    // Built after the number is read, because an immediate number's word comes before the target's
    // own extension words in the instruction stream.
    const Operand<kSize, M> target;
    const uint32_t value = target.read();
    // Z is set when the bit was 0 before the operation changes it; the other flags keep their
    // values.
    flag_z = value & bit;
    if constexpr (Operation == kChange) target.write(value ^ bit);
    if constexpr (Operation == kClear) target.write(value & ~bit);
    if constexpr (Operation == kSet) target.write(value | bit);
    finish(kEaCycles<kByte, Number> + bit_cycles<Operation, M>());
}

template <BitOperation Operation>
void install_operation() {
    // BTST never writes, so it can also take PC-relative and immediate targets.
    constexpr ModeSet kTargets = Operation == kTest ? kDataModes : kDataAlterableModes;
    constexpr Pattern kOperation = Operation << 6;
    install_modes<kTargets>(0x0100 | kOperation | kAnyHigh,
                            [](auto mode) { return &operate_on_bit<Operation, kDataRegister, mode>; });
    // With an immediate number, even BTST has no immediate target.
    install_modes<kTargets & ~kOnly<kImmediate>>(
        0x0800 | kOperation, [](auto mode) { return &operate_on_bit<Operation, kImmediate, mode>; });
}

}  // namespace

void install_bit_operations() {
    install_operation<kTest>();
    install_operation<kChange>();
    install_operation<kClear>();
    install_operation<kSet>();
}

}  // namespace m68k
