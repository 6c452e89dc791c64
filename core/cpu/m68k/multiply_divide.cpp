// MULU, MULS, DIVU and DIVS. Their costs are fixed, where the chip's depend on the operands.
#include "core/cpu/m68k/dispatch.h"
#include "core/cpu/m68k/exceptions.h"
#include "core/cpu/m68k/flags.h"
#include "core/cpu/m68k/operand.h"

namespace m68k {
namespace {

// Word is uint16_t or int16_t.
template <typename Word, Mode M>
[[gnu::flatten]] void multiply() {
    const auto source = static_cast<Word>(Operand<kWord, M>().read());
    uint32_t& target = data_register<kHighField>();
    // Each factor is extended by its own type and then multiplied as unsigned, which cannot
    // overflow an int. The low 32 bits come out right for both signs: -1 times 2 is 0xffffffff * 2
    // = 0xfffffffe.
    const uint32_t product = static_cast<uint32_t>(static_cast<Word>(target)) * static_cast<uint32_t>(source);
    target = product;
    set_logic_flags<kLong>(product);
    finish(54 + kEaCycles<kWord, M>);
}

// The divisor must not be 0; divide() traps that case first.
template <typename Word>
void divide_register(Word divisor) {
    using Long = std::conditional_t<std::is_signed_v<Word>, int32_t, uint32_t>;
    uint32_t& target = data_register<kHighField>();
    if constexpr (std::is_signed_v<Word>) {
        // The one quotient that does not even fit a long comes out as 0, and not as an overflow.
        if (target == kTopBit && divisor == -1) target = 0;
    }

    const Long quotient = static_cast<Long>(target) / divisor;
    const uint32_t remainder = static_cast<Long>(target) % divisor;
    // A quotient too wide for a word sets V and leaves the register whole: DIVU of 0x00020000 by 1
    // stops here.
    if (quotient != static_cast<Word>(quotient)) {
        flag_v() = kTopBit;
        return;
    }
    // The remainder has the dividend's sign: -7 by 2 gives quotient -3 and remainder -1, stored as
    // 0xfffffffd.
    target = remainder << 16 | (quotient & kMask<kWord>);
    set_logic_flags<kWord>(quotient);
}

template <typename Word, Mode M>
constexpr int divide_cycles() {
    if (std::is_signed_v<Word>) return 158 + kEaCycles<kWord, M>;
    // With the address time added, abs.L comes to 162 and d8(PC,Xn) to 160.
    return (M == kAbsoluteLong || M == kPcIndexed ? 150 : 140) + kEaCycles<kWord, M>;
}

template <typename Word, Mode M>
[[gnu::flatten]] void divide() {
    const auto divisor = static_cast<Word>(Operand<kWord, M>().read());
    // By now the operand's extension words are consumed and its register is stepped, also when the
    // trap is taken.
    if (divisor == 0) return raise_trap(kZeroDivideVector, divide_cycles<Word, M>());
    divide_register(divisor);
    finish(divide_cycles<Word, M>());
}

}  // namespace

void install_multiply_divide() {
    install_modes<kDataModes>(0xc0c0 | kAnyHigh, [](auto mode) { return &multiply<uint16_t, mode>; });
    install_modes<kDataModes>(0xc1c0 | kAnyHigh, [](auto mode) { return &multiply<int16_t, mode>; });
    install_modes<kDataModes>(0x80c0 | kAnyHigh, [](auto mode) { return &divide<uint16_t, mode>; });
    install_modes<kDataModes>(0x81c0 | kAnyHigh, [](auto mode) { return &divide<int16_t, mode>; });
}

}  // namespace m68k
