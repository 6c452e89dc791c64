// ADD, SUB and CMP in all their forms, NEG and NEGX.
#include "core/cpu/m68k/alu.h"

namespace m68k {
namespace {

// These two take and return values at the top of the word, and set V.
inline uint32_t sum(uint32_t a, uint32_t b, uint32_t carry = 0) {
    const uint32_t result = a + b + carry;
    // Overflow means that the result's sign differs from that of both operands. As bytes, 0x7f +
    // 0x01 gives 0x80, and 0xff & 0x81 has its top bit set. The bits below it mean nothing.
    flag_v() = (result ^ a) & (result ^ b);
    return result;
}

inline uint32_t difference(uint32_t a, uint32_t b, uint32_t borrow = 0) {
    const uint32_t result = a - b - borrow;
    // A difference overflows when the operands' signs differ and the result leaves the sign of a:
    // as bytes, 0x80 - 0x01 gives 0x7f, and 0xff & 0x81 has its top bit set.
    flag_v() = (result ^ a) & (a ^ b);
    return result;
}

// Sets every flag but X.
template <Size S>
inline uint32_t compare_values(uint32_t target, uint32_t source) {
    // With the operands at the top of the word, one unsigned comparison gives the borrow for all
    // three sizes.
    flag_c = to_top<S>(target) < to_top<S>(source);
    flag_n = flag_z = difference(to_top<S>(target), to_top<S>(source));
    return from_top<S>(flag_n);
}

struct Add {
    static uint32_t without_flags(uint32_t target, uint32_t source) { return target + source; }

    template <Size S>
    static uint32_t apply(uint32_t target, uint32_t source) {
        const uint32_t result = sum(to_top<S>(target), to_top<S>(source));
        flag_n = flag_z = result;
        // A sum that wrapped is smaller than either operand: as bytes, 0xff + 0x02 leaves 0x01,
        // below 0x02, so C and X become 1.
        flag_x() = flag_c = result < to_top<S>(source);
        return from_top<S>(result);
    }
};

struct Subtract {
    static uint32_t without_flags(uint32_t target, uint32_t source) { return target - source; }

    template <Size S>
    static uint32_t apply(uint32_t target, uint32_t source) {
        const uint32_t result = compare_values<S>(target, source);
        flag_x() = flag_c;
        return result;
    }
};

struct AddExtended {
    template <Size S>
    static uint32_t apply(uint32_t target, uint32_t source) {
        const uint32_t a = to_top<S>(target);
        const uint32_t result = sum(a, to_top<S>(source), to_top<S>(flag_x()));
        // A carry coming in makes an equal result a wrap as well: 0x10 + 0xff + 1 is 0x10 again. X
        // still has its old value while the arguments are worked out. The size is kLong because
        // the result is already at the top.
        set_chained_flags<kLong>(result, flag_x() ? result <= a : result < a);
        return from_top<S>(result);
    }
};

struct SubtractExtended {
    template <Size S>
    static uint32_t apply(uint32_t target, uint32_t source) {
        const uint32_t a = to_top<S>(target);
        const uint32_t b = to_top<S>(source);
        const uint32_t result = difference(a, b, to_top<S>(flag_x()));
        // With a borrow coming in, equal operands borrow too: 0x10 - 0x10 - 1 gives 0xff.
        set_chained_flags<kLong>(result, flag_x() ? a <= b : a < b);
        return from_top<S>(result);
    }
};

template <typename Subtraction>
struct Negate {
    template <Size S>
    static uint32_t apply(uint32_t value) {
        // The value goes in as the source, so the flags are those of 0 - value. With Subtract that
        // sets C for all values but 0, and V for the byte 0x80, which negates to itself.
        return Subtraction::template apply<S>(0, value);
    }
};

struct QuickOperand {
    uint32_t read() const { return quick_constant(); }
};

// An address register is always changed whole, and no flag with it.
template <typename Operation, Size S, typename Source, Field Target, int Cycles>
[[gnu::flatten]] void change_address() {
    const uint32_t source = sign_extend<S>(Source().read());
    // The register is read after the source, so ADDA.W (A0)+,A0 adds to the address already
    // stepped. A word source of 0xfffe has been extended and takes off 2.
    address_register<Target>() = Operation::without_flags(address_register<Target>(), source);
    finish(Cycles);
}

template <Size S, typename Source, typename Target, int Cycles>
[[gnu::flatten]] void compare() {
    const uint32_t source = Source().read();
    compare_values<S>(Target().read(), source);
    finish(Cycles);
}

template <Size S, Mode M>
[[gnu::flatten]] void compare_address() {
    const uint32_t source = sign_extend<S>(Operand<S, M>().read());
    // Compared as longs even for a word source: 0x0000ffff against the word 0xffff is unequal,
    // since that extends to 0xffffffff.
    compare_values<kLong>(address_register<kHighField>(), source);
    finish(6 + kEaCycles<S, M>);
}

// ADDA, SUBA and CMPA, within their line of opcodes.
constexpr Pattern address_form(Size size) { return kAnyHigh | (size == kWord ? 0x00c0 : 0x01c0); }

template <typename Operation, typename Extended, Size S>
void install_add_or_subtract(Pattern line, Pattern immediate, Pattern quick) {
    constexpr Pattern kFromRegister = 0x0100;
    install_into_register<Operation, S, kSourceModes<S>>(line);
    // Register targets are left out, because those patterns with the direction bit set belong to
    // ADDX and SUBX, installed next.
    install_from_register<Operation, S, kMemoryAlterableModes>(line | kFromRegister);
    install_chained<Extended, S, kModifyCycles<S, kDataRegister>>(line | kFromRegister);
    install_from_immediate<Operation, S>(immediate);
    install_modes<kDataAlterableModes>(quick | kAnyHigh | size_field(S), [](auto to) {
        return &binary<Operation, S, QuickOperand, Operand<S, to>, kModifyCycles<S, to>>;
    });

    if constexpr (S != kByte) {
        // A word-sized quick change of an address register still works on all 32 bits, hence kLong
        // in the handler for both sizes.
        install_modes<kOnly<kAddressRegister>>(quick | kAnyHigh | size_field(S), [](auto) {
            return &change_address<Operation, kLong, QuickOperand, kLowField, 8>;
        });
        install_modes<kAllModes>(line | address_form(S), [](auto from) {
            constexpr int kCycles = S == kLong ? kLongIntoRegisterCycles<from> : 8 + kEaCycles<S, from>;
            return &change_address<Operation, S, Operand<S, from>, kHighField, kCycles>;
        });
    }
}

template <Size S>
constexpr int kCompareCycles = S == kLong ? 6 : 4;

template <Size S>
void install_compare() {
    install_modes<kSourceModes<S>>(0xb000 | kAnyHigh | size_field(S), [](auto from) {
        return &compare<S, Operand<S, from>, RegisterOperand<S>, kCompareCycles<S> + kEaCycles<S, from>>;
    });
    install_modes<kDataAlterableModes>(0x0c00 | size_field(S), [](auto to) {
        // A compare writes nothing back, so a memory target costs 4 beyond its address for longs
        // too.
        constexpr int kCycles = to == kDataRegister ? kCompareCycles<S> : 4 + kEaCycles<S, to>;
        return &compare<S, Operand<S, kImmediate>, Operand<S, to>, kEaCycles<S, kImmediate> + kCycles>;
    });
    install_mode_pairs<kIncrementModes>(0xb108 | size_field(S), [](auto from, auto to) {
        return &compare<S, Operand<S, from>, Operand<S, to, kHighField>, (S == kLong ? 20 : 12)>;
    });
    if constexpr (S != kByte) {
        install_modes<kAllModes>(0xb000 | address_form(S),
                                 [](auto from) { return &compare_address<S, from>; });
    }
}

template <Size S>
void install_size() {
    // The patterns are those of ADD, ADDI and ADDQ. ADDA and ADDX are derived from the first:
    // ADDX.B is 0xd000 with 0x0100 added.
    install_add_or_subtract<Add, AddExtended, S>(0xd000, 0x0600, 0x5000);
    install_add_or_subtract<Subtract, SubtractExtended, S>(0x9000, 0x0400, 0x5100);
    install_compare<S>();
    install_unary<Negate<Subtract>, S>(0x4400);
    install_unary<Negate<SubtractExtended>, S>(0x4000);
}

}  // namespace

void install_arithmetic() {
    install_size<kByte>();
    install_size<kWord>();
    install_size<kLong>();
}

}  // namespace m68k
