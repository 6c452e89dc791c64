// The shifts and rotates. Each takes a count from 1 to 63, and the same few steps for any of them.
#include <algorithm>

#include "core/cpu/m68k/dispatch.h"
#include "core/cpu/m68k/flags.h"
#include "core/cpu/m68k/operand.h"

namespace m68k {
namespace {

// Both in the order of their opcode fields.
enum Kind { kArithmetic, kLogical, kRotateThroughX, kRotate };
enum Direction { kRight, kLeft };

constexpr uint32_t kLargestCount = 63;

template <Size S>
inline uint32_t shifted(uint32_t result, uint32_t carry) {
    set_logic_flags<S>(result);
    // C is written after the logic flags, so the bit shifted out stands whatever they leave there.
    flag_c = carry;
    return result;
}

template <Kind K, Size S>
inline uint32_t shift_left(uint32_t value, uint32_t count) {
    // At the top of the word, bits that leave the operand also leave the 32-bit value, so one set
    // of steps serves all sizes.
    const uint32_t before = to_top<S>(value);
    // Stopping one place short leaves the last bit to go out in the top position. Past 32 places
    // nothing is left, and a C++ shift that wide would be undefined. Byte 0x81 by 1 gives carry 1
    // and result 0x02, and for an arithmetic shift V is set, since shifting back yields 0x01.
    const uint32_t all_but_last = count <= 32 ? before << (count - 1) : 0;
    const uint32_t after = shifted<kLong>(all_but_last << 1, top_bit(all_but_last));
    flag_x() = flag_c;
    if constexpr (K == kArithmetic) {
        // If the sign changed on the way, shifting back does not restore the value.
        const uint32_t restored = static_cast<int32_t>(after) >> std::min(count, 31U);
        flag_v() = restored != before ? kTopBit : 0;
    }
    return from_top<S>(after);
}

template <Kind K, Size S>
inline uint32_t shift_right(uint32_t value, uint32_t count) {
    if constexpr (K == kArithmetic) {
        // Past 31 places only copies of the sign remain, so the clamp changes no result: 0x80 by
        // 63 gives all ones and carry 1.
        const int32_t all_but_last = sign_extend<S>(value) >> std::min(count - 1, 31U);
        flag_x() = all_but_last & 1;
        return shifted<S>(all_but_last >> 1, all_but_last & 1);
    } else {
        // The mask is needed because bits above the operand mean nothing and would otherwise be
        // shifted into it.
        const uint32_t all_but_last = count <= 32 ? (value & kMask<S>) >> (count - 1) : 0;
        flag_x() = all_but_last & 1;
        return shifted<S>(all_but_last >> 1, all_but_last & 1);
    }
}

template <Direction D, Size S>
inline uint32_t rotate(uint32_t value, uint32_t count) {
    // A right rotate is done as the left rotate that completes the circle: a byte right by 3 goes
    // left by 5. At 0 places both halves below shift by 0 and the value is unchanged. X is not
    // touched.
    const uint32_t left = (D == kLeft ? count : -count) % kBits<S>;
    const uint32_t result = value << left | (value & kMask<S>) >> -left % kBits<S>;
    return shifted<S>(result, D == kLeft ? result & 1 : top_bit(to_top<S>(result)));
}

template <Direction D, Size S>
inline uint32_t rotate_through_x(uint32_t value, uint32_t count) {
    // X counts as one more bit of the ring, so a byte comes round after 9 places. Then value and X
    // are as before, but C still takes X.
    constexpr uint32_t kRing = kBits<S> + 1;
    const uint32_t places = count % kRing;
    if (places == 0) return shifted<S>(value, flag_x());

    const uint32_t left = D == kLeft ? places : kRing - places;
    // These are the top `left` bits of the operand. The lowest of them ends in X, and the others
    // come back in at the bottom, below the old X.
    const uint32_t pushed_out = (value & kMask<S>) >> (kBits<S> - left);
    // Shifting in two steps keeps each shift under 32, even when a long moves 32 places.
    const uint32_t result = (value << 1 | flag_x()) << (left - 1) | pushed_out >> 1;
    flag_x() = pushed_out & 1;
    return shifted<S>(result, pushed_out & 1);
}

template <Kind K, Direction D, Size S>
inline uint32_t shift(uint32_t value, uint32_t count) {
    if constexpr (K == kRotate) {
        return rotate<D, S>(value, count);
    } else if constexpr (K == kRotateThroughX) {
        return rotate_through_x<D, S>(value, count);
    } else if constexpr (D == kLeft) {
        return shift_left<K, S>(value, count);
    } else {
        return shift_right<K, S>(value, count);
    }
}

template <Kind K, Direction D, Size S, bool CountInRegister>
[[gnu::flatten]] void shift_register() {
    const uint32_t count = CountInRegister ? data_register<kHighField>() & kLargestCount : quick_constant();
    const Operand<S, kDataRegister> target;
    if (count == 0) {
        // With a count of 0, which only a register can supply, the operand and X stay as they are.
        // C is cleared, or copies X in a rotate through it.
        shifted<S>(target.read(), K == kRotateThroughX ? flag_x() : 0);
    } else {
        target.write(shift<K, D, S>(target.read(), count));
    }
    // Each place costs 2 cycles: LSL.L #8 takes 8 + 16 = 24.
    finish((S == kLong ? 8 : 6) + 2 * static_cast<int>(count));
}

template <Kind K, Direction D, Mode M>
[[gnu::flatten]] void shift_memory() {
    const Operand<kWord, M> target;
    target.write(shift<K, D, kWord>(target.read(), 1));
    finish(kModifyCycles<kWord, M>);
}

template <Kind K, Direction D>
void install_shift() {
    constexpr uint32_t kLine = 0xe000 | D << 8;
    constexpr Pattern kCountInRegister = 0x0020;
    for_each_value<Size, kLong + 1>([&](auto size) {
        const Pattern pattern = kLine | K << 3 | size_field(size) | kAnyHigh | kAnyLow;
        install(pattern, shift_register<K, D, size, false>);
        install(pattern | kCountInRegister, shift_register<K, D, size, true>);
    });
    // The memory forms keep the kind at bit 9, where the register forms keep the count: a left
    // kRotate is 0xe7c0.
    install_modes<kMemoryAlterableModes>(kLine | K << 9 | 0x00c0,
                                         [](auto mode) { return &shift_memory<K, D, mode>; });
}

}  // namespace

void install_shifts() {
    for_each_value<Kind, kRotate + 1>([](auto kind) {
        install_shift<kind, kRight>();
        install_shift<kind, kLeft>();
    });
}

}  // namespace m68k
