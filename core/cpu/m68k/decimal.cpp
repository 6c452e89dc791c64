// ABCD, SBCD and NBCD. All three leave V alone, and set N from their result.
#include "core/cpu/m68k/alu.h"

namespace m68k {
namespace {

constexpr int32_t kLargestDecimal = 0x99;
constexpr int32_t kHundred = 0xa0;
constexpr int32_t kUnusedDigits = 6;

constexpr int32_t units(uint32_t value) { return value & 0x0f; }
constexpr int32_t tens(uint32_t value) { return value & 0xf0; }

// Sign is 1 for ABCD and -1 for SBCD.
template <int32_t Sign>
struct Decimal {
    template <Size S>
    static uint32_t apply(uint32_t target, uint32_t source) {
        // The low digits are settled first, so that their carry or borrow falls into the tens.
        // With X clear, ABCD of 0x47 and 0x38 has low = 15, corrected to 0x15, and gives 0x85.
        // SBCD of 0x12 and 0x34 has low = -2, corrected to -8; the sum, -0x28, borrows 0xa0 and
        // ends as 0x78.
        int32_t low = units(target) + Sign * (units(source) + static_cast<int32_t>(flag_x()));
        if (low < 0 || low > 9) low += Sign * kUnusedDigits;

        int32_t result = tens(target) + Sign * tens(source) + low;
        const bool carry = result < 0 || result > kLargestDecimal;
        if (carry) result -= Sign * kHundred;
        set_chained_flags<S>(result, carry);
        return result;
    }
};

template <Mode M>
[[gnu::flatten]] void negate_decimal() {
    constexpr uint32_t kNinetyAndTen = 0x9a;
    const Operand<kByte, M> target;
    // The subtraction and the comparison below work on 32 bits, so nothing above the byte may
    // remain.
    const uint32_t value = target.read() & kMask<kByte>;
    uint32_t result = kNinetyAndTen - value - flag_x();
    // Zero with X clear is its own negative: the target is not written, and Z stays as the chain
    // left it.
    if (result == kNinetyAndTen) {
        flag_n = to_top<kByte>(result);
        flag_x() = flag_c = 0;
    } else {
        // A low digit of ten carries into the tens: negating 0x10 gives 0x8a, then 0x90.
        if (units(result) == 10) result += kUnusedDigits;
        set_chained_flags<kByte>(result, true);
        target.write(result);
    }
    finish(M == kDataRegister ? 6 : kModifyCycles<kByte, M>);
}

}  // namespace

void install_decimal() {
    install_chained<Decimal<1>, kByte, 6>(0xc100);
    install_chained<Decimal<-1>, kByte, 6>(0x8100);
    install_modes<kDataAlterableModes>(0x4800, [](auto mode) { return &negate_decimal<mode>; });
}

}  // namespace m68k
