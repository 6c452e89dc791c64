// OR, AND, EOR and NOT, and the other instructions that set the flags as they do: CLR, TST, TAS, EXT, SWAP.
#include <bit>

#include "core/cpu/m68k/alu.h"

namespace m68k {
namespace {

// Operator supplies only the bitwise function. N and Z come from the low S bits of the result, V
// and C are cleared, and X is left alone.
template <typename Operator>
struct Logical {
    template <Size S>
    static uint32_t apply(uint32_t target, uint32_t source) {
        const uint32_t result = Operator::bits(target, source);
        set_logic_flags<S>(result);
        return result;
    }
};

struct Not {
    template <Size S>
    static uint32_t apply(uint32_t value) {
        set_logic_flags<S>(~value);
        return ~value;
    }
};

// S is the size of the result, and the source is its lower half: EXT to a word starts from the
// byte, so 0x0080 becomes 0xff80 and sets N.
struct Extend {
    template <Size S>
    static uint32_t apply(uint32_t value) {
        const uint32_t result = S == kWord ? sign_extend<kByte>(value) : sign_extend<kWord>(value);
        set_logic_flags<S>(result);
        return result;
    }
};

struct SwapHalves {
    template <Size S>
    static uint32_t apply(uint32_t value) {
        // The flags describe the long after the exchange: 0x12348000 becomes 0x80001234, which
        // sets N.
        const uint32_t result = std::rotl(value, 16);
        set_logic_flags<S>(result);
        return result;
    }
};

template <Size S, Mode M>
[[gnu::flatten]] void clear() {
    // The old contents are not asked for, yet the cost is that of an instruction that modifies its
    // target.
    Operand<S, M>().write(0);
    set_logic_flags<S>(0);
    finish(kModifyCycles<S, M, 6>);
}

template <Size S, Mode M>
[[gnu::flatten]] void test() {
    set_logic_flags<S>(Operand<S, M>().read());
    finish(4 + kEaCycles<S, M>);
}

template <Mode M>
[[gnu::flatten]] void test_and_set() {
    const Operand<kByte, M> target;
    const uint32_t value = target.read();
    // The flags show the byte as it was before bit 7 is set, so a target of 0 sets Z even though a
    // register then holds 0x80.
    set_logic_flags<kByte>(value);
    // The console's bus arbiter ignores the write half of TAS; the CD's sub CPU has no such arbiter.
    if (M == kDataRegister || cpu == &VexaSubCpu) target.write(value | 0x80);
    // Memory costs the same whether or not the write takes place.
    finish(M == kDataRegister ? 4 : 14 + kEaCycles<kByte, M>);
}

template <Size S>
void install_size() {
    install_into_register<Logical<Or>, S, kDataModes>(0x8000);
    // The register modes are left out here and for AND below, since the byte-sized words with
    // those modes belong to SBCD and ABCD. This family is installed after the decimal one and
    // would overwrite them.
    install_from_register<Logical<Or>, S, kMemoryAlterableModes>(0x8100);
    install_from_immediate<Logical<Or>, S>(0x0000);

    install_into_register<Logical<And>, S, kDataModes>(0xc000);
    install_from_register<Logical<And>, S, kMemoryAlterableModes>(0xc100);
    install_from_immediate<Logical<And>, S, 6>(0x0200);

    // EOR has no form that reads memory into a register, so its register-to-register case is
    // installed here, with a data register as the target.
    install_from_register<Logical<ExclusiveOr>, S, kDataAlterableModes>(0xb100);
    install_from_immediate<Logical<ExclusiveOr>, S>(0x0a00);

    install_unary<Not, S>(0x4600);
    install_modes<kDataAlterableModes>(0x4200 | size_field(S), [](auto mode) { return &clear<S, mode>; });
    install_modes<kDataAlterableModes>(0x4a00 | size_field(S), [](auto mode) { return &test<S, mode>; });
}

}  // namespace

void install_logic() {
    install_size<kByte>();
    install_size<kWord>();
    install_size<kLong>();
    // TAS takes the size field's fourth value, 3, which leaves the TST words above untouched.
    install_modes<kDataAlterableModes>(0x4ac0, [](auto mode) { return &test_and_set<mode>; });
    // Only mode 0 is claimed for these three, as the same bits with memory modes encode PEA and
    // MOVEM.
    install(0x4840 | kAnyLow, unary<SwapHalves, kLong, kDataRegister, 4>);
    install(0x4880 | kAnyLow, unary<Extend, kWord, kDataRegister, 4>);
    install(0x48c0 | kAnyLow, unary<Extend, kLong, kDataRegister, 4>);
}

}  // namespace m68k
