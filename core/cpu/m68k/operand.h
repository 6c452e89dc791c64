// Operands: the bus, the stack, and what each addressing mode does to reach its value.
#pragma once

#include "core/cpu/m68k/modes.h"
#include "core/cpu/m68k/run_state.h"

namespace m68k {

template <Size S>
inline uint32_t read_memory(uint32_t address) {
    return ask_host(S == kByte ? cpu->read8 : S == kWord ? cpu->read16 : cpu->read32, address);
}

template <Size S>
inline void write_memory(uint32_t address, uint32_t value) {
    call_host(S == kByte ? cpu->write8 : S == kWord ? cpu->write16 : cpu->write32, address, value & kMask<S>);
}

// As MOVE, MOVEM and LINK A7 store to a falling address: a long goes low word first. The video chip's
// ports can tell the difference.
template <Size S>
inline void write_downwards(uint32_t address, uint32_t value) {
    if constexpr (S == kLong) {
        write_memory<kWord>(address + 2, value);
        write_memory<kWord>(address, value >> 16);
    } else {
        write_memory<S>(address, value);
    }
}

template <Size S>
inline void push(uint32_t value) {
    stack_pointer() -= kBytes<S>;
    write_memory<S>(stack_pointer(), value);
}

template <Size S>
inline uint32_t pop() {
    const uint32_t value = read_memory<S>(stack_pointer());
    stack_pointer() += kBytes<S>;
    return value;
}

template <Size S>
inline uint32_t read_register(const uint32_t& reg) {
    if constexpr (S == kByte) return *reinterpret_cast<const uint8_t*>(&reg);
    if constexpr (S == kWord) return *reinterpret_cast<const alias16*>(&reg);
    return reg;
}

// Replaces the low part of a register.
template <Size S>
inline void write_register(uint32_t& reg, uint32_t value) {
    if constexpr (S == kByte) *reinterpret_cast<uint8_t*>(&reg) = static_cast<uint8_t>(value);
    if constexpr (S == kWord) *reinterpret_cast<alias16*>(&reg) = static_cast<uint16_t>(value);
    if constexpr (S == kLong) reg = value;
}

// The displacement and index register of a d8(...,Xn) extension word, added up.
inline uint32_t fetch_index() {
    constexpr uint32_t kLongIndex = 0x0800;
    const uint32_t extension = fetch_word();
    const uint32_t index = any_register(extension >> 12);
    return last_fetched_byte() + (extension & kLongIndex ? index : sign_extend<kWord>(index));
}

// The register of one of the modes from (An) to d8(An,Xn).
template <Mode M, Field F = kLowField>
inline uint32_t& base_register() {
    return M == kPop || M == kPush ? stack_pointer() : address_register<F>();
}

// Consumes the mode's extension words and steps its register.
template <Size S, Mode M, Field F = kLowField>
inline uint32_t effective_address() {
    static_assert(contains(kMemoryModes, M));
    constexpr uint32_t kStep = S == kByte && (M == kPop || M == kPush) ? 2 : kBytes<S>;

    if constexpr (M == kIndirect) {
        return base_register<M, F>();
    } else if constexpr (contains(kIncrementModes, M)) {
        return (base_register<M, F>() += kStep) - kStep;
    } else if constexpr (contains(kDecrementModes, M)) {
        return base_register<M, F>() -= kStep;
    } else if constexpr (M == kDisplaced) {
        return base_register<M, F>() + fetch_signed_word();
    } else if constexpr (M == kIndexed) {
        return base_register<M, F>() + fetch_index();
    } else if constexpr (M == kAbsoluteWord) {
        return fetch_signed_word();
    } else if constexpr (M == kAbsoluteLong) {
        return fetch_long();
    } else {
        const uint32_t extension_address = program_counter();
        return extension_address + (M == kPcIndexed ? fetch_index() : fetch_signed_word());
    }
}

// Making an operand consumes its extension words and steps its register, so the order matters.
template <Size S, Mode M, Field F = kLowField>
class Operand {
public:
    uint32_t read() const { return read_memory<S>(address_); }
    void write(uint32_t value) const { write_memory<S>(address_, value); }

private:
    uint32_t address_ = effective_address<S, M, F>();
};

template <Size S, Field F>
class Operand<S, kDataRegister, F> {
public:
    uint32_t read() const { return read_register<S>(data_register<F>()); }
    void write(uint32_t value) const { write_register<S>(data_register<F>(), value); }
};

template <Size S, Field F>
class Operand<S, kAddressRegister, F> {
public:
    uint32_t read() const { return read_register<S>(address_register<F>()); }
};

template <Size S, Field F>
class Operand<S, kImmediate, F> {
public:
    uint32_t read() const { return value_; }

private:
    uint32_t value_ = S == kLong ? fetch_long() : fetch_word();
};

// The Dn that most two-operand instructions name beside their effective address.
template <Size S>
using RegisterOperand = Operand<S, kDataRegister, kHighField>;

}  // namespace m68k
