// The dispatch table, and the means by which each instruction family enters its handlers in it.
#pragma once

#include <type_traits>
#include <utility>

#include "core/cpu/m68k/modes.h"
#include "core/cpu/m68k/run_state.h"

namespace m68k {

// A set of opcode words: `bits`, with any of the `free` bits set.
struct Pattern {
    constexpr Pattern(uint32_t fixed_bits, uint32_t free_bits = 0) : bits(fixed_bits), free(free_bits) {}
    uint32_t bits;
    uint32_t free;
};

constexpr Pattern operator|(Pattern a, Pattern b) { return {a.bits | b.bits, a.free | b.free}; }

constexpr Pattern kAnyLow{0, 7 << kLowField};
constexpr Pattern kAnyHigh{0, 7 << kHighField};

constexpr Pattern size_field(Size size) { return size << 6; }

// The register part of a mode's encoding, placed in `field`.
constexpr Pattern register_field(Mode mode, Field field) {
    if (mode == kPop || mode == kPush) return 7 << field;
    if (mode >= kAbsoluteWord) return (mode - kAbsoluteWord) << field;
    return {0, 7U << field};
}

constexpr uint32_t mode_number(Mode mode) {
    constexpr uint32_t kNumbers[kModeCount] = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 7, 7, 7};
    return kNumbers[mode];
}

// A later pattern takes its words from an earlier one, as (A7)+ does from (An)+.
void install(Pattern pattern, M68kHandler handler);

// Calls `visit` for each of the first Count values of an enumeration, with an argument that can be used
// as a template's.
template <typename Enum, int Count, typename Visit>
void for_each_value(Visit visit) {
    [&]<int... Values>(std::integer_sequence<int, Values...>) {
        (visit(std::integral_constant<Enum, Enum(Values)>()), ...);
    }
    (std::make_integer_sequence<int, Count>());
}

template <ModeSet Modes, typename Visit>
void for_each_mode(Visit visit) {
    for_each_value<Mode, kModeCount>([&](auto mode) {
        if constexpr (contains(Modes, mode)) visit(mode);
    });
}

// Installs handler_for(mode) for each of the modes, in the opcode's effective-address field.
template <ModeSet Modes, typename HandlerFor>
void install_modes(Pattern pattern, HandlerFor handler_for) {
    for_each_mode<Modes>([&](auto mode) {
        install(pattern | mode_number(mode) << 3 | register_field(mode, kLowField), handler_for(mode));
    });
}

// For the instructions that step two address registers, whose opcodes give only the registers' numbers.
template <ModeSet Modes, typename HandlerFor>
void install_mode_pairs(Pattern pattern, HandlerFor handler_for) {
    for_each_mode<Modes>([&](auto from) {
        for_each_mode<Modes>([&](auto to) {
            const Pattern registers = register_field(from, kLowField) | register_field(to, kHighField);
            install(pattern | registers, handler_for(from, to));
        });
    });
}

void install_arithmetic();
void install_bit_operations();
void install_decimal();
void install_flow();
void install_logic();
void install_moves();
void install_multiply_divide();
void install_shifts();
void install_system();
void install_transfers();

// The handler of every word that no family claims.
void illegal_instruction();

}  // namespace m68k
