// Operand sizes. A value travels in the low bits of a 32-bit word; the bits above it mean nothing.
#pragma once

#include <cstdint>

namespace m68k {

enum Size { kByte, kWord, kLong };  // in the order of most opcodes' size field

template <Size S>
constexpr uint32_t kBytes = 1 << S;

template <Size S>
constexpr uint32_t kBits = 8 << S;

template <Size S>
constexpr uint32_t kSpareBits = 32 - kBits<S>;

template <Size S>
constexpr uint32_t kMask = UINT32_MAX >> kSpareBits<S>;

// Moved to the top of the word, a value of any size carries, overflows and has its sign as a long does.
template <Size S>
constexpr uint32_t to_top(uint32_t value) {
    return value << kSpareBits<S>;
}

template <Size S>
constexpr uint32_t from_top(uint32_t value) {
    return value >> kSpareBits<S>;
}

template <Size S>
constexpr int32_t sign_extend(uint32_t value) {
    return static_cast<int32_t>(to_top<S>(value)) >> kSpareBits<S>;
}

constexpr bool top_bit(uint32_t value) { return static_cast<int32_t>(value) < 0; }

}  // namespace m68k
