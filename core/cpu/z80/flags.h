// The bits of F, and the tables that give them for a result.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace z80 {

constexpr unsigned kSign = 0x80;
constexpr unsigned kZero = 0x40;
constexpr unsigned kBit5 = 0x20;
constexpr unsigned kHalfCarry = 0x10;
constexpr unsigned kBit3 = 0x08;
constexpr unsigned kParity = 0x04;  // also overflow, and "count not yet zero"
constexpr unsigned kSubtract = 0x02;
constexpr unsigned kCarry = 0x01;

constexpr unsigned kOverflow = kParity;
constexpr unsigned kBits53 = kBit5 | kBit3;  // undocumented: mostly copies of the result's own

constexpr unsigned flag_if(bool condition, unsigned flag) { return condition ? flag : 0; }

template <size_t Size = 256, typename Rule>
constexpr std::array<uint8_t, Size> flag_table(Rule rule) {
    std::array<uint8_t, Size> table{};
    for (unsigned value = 0; value < Size; ++value) table[value] = static_cast<uint8_t>(rule(value));
    return table;
}

inline constexpr auto Z80FlagSZ =
    flag_table([](unsigned value) { return (value & (kSign | kBits53)) | flag_if(value == 0, kZero); });

inline constexpr auto Z80FlagSZP = flag_table(
    [](unsigned value) { return Z80FlagSZ[value] | flag_if(std::popcount(value) % 2 == 0, kParity); });

inline constexpr auto Z80FlagBit =
    flag_table([](unsigned masked) { return Z80FlagSZ[masked] | flag_if(masked == 0, kParity); });

inline constexpr auto Z80FlagInc = flag_table([](unsigned result) {
    return Z80FlagSZ[result] | flag_if((result & 0xf) == 0, kHalfCarry) | flag_if(result == 0x80, kOverflow);
});

inline constexpr auto Z80FlagDec = flag_table([](unsigned result) {
    return Z80FlagSZ[result] | kSubtract | flag_if((result & 0xf) == 0xf, kHalfCarry) |
           flag_if(result == 0x7f, kOverflow);
});

// By the carries (or borrows) into bits 4 to 8 of a byte operation.
inline constexpr auto kCarryFlags = flag_table<32>([](unsigned carries) {
    const bool into_bit4 = carries & 0x01;
    const bool into_sign = carries & 0x08;
    const bool out_of_sign = carries & 0x10;
    return flag_if(into_bit4, kHalfCarry) | flag_if(into_sign != out_of_sign, kOverflow) |
           flag_if(out_of_sign, kCarry);
});

// H, overflow and C of a sum or difference of two Bits-wide operands, its result not yet cut to size.
// The three values differ in a bit exactly where a carry came into it.
template <unsigned Bits>
constexpr unsigned carry_flags(unsigned left, unsigned right, unsigned result) {
    return kCarryFlags[(left ^ right ^ result) >> (Bits - 4) & 0x1f];
}

}  // namespace z80
