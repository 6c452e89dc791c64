// Memory that a 68000 reads (ROM, work RAM, VRAM, the CD's RAMs) is held as 16-bit words in host
// order, so that the commonest access, the word, is a plain load.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "memories and stored files are little-endian");

// For reaching a buffer in units other than those it was declared with. The address must be aligned.
using alias16 [[gnu::may_alias]] = uint16_t;
using alias32 [[gnu::may_alias]] = uint32_t;

// The byte that the 68000 sees at `offset` of such a memory.
inline uint8_t& bus_byte(void* memory, uint32_t offset) { return static_cast<uint8_t*>(memory)[offset ^ 1]; }

// The word that the 68000 sees at the even `offset` of such a memory.
inline alias16& bus_word(void* memory, uint32_t offset) {
    return *reinterpret_cast<alias16*>(static_cast<uint8_t*>(memory) + offset);
}

constexpr uint16_t swap_bytes(uint16_t word) { return static_cast<uint16_t>(word << 8 | word >> 8); }

// Puts the lowest bits of `top` in place of the highest of `word`. As a bit field, that is one instruction
// on MIPS, where a shift and an OR are two.
template <int Bits>
uint32_t with_top_bits(uint32_t word, uint32_t top) {
    struct Fields {
        uint32_t kept : 32 - Bits;
        uint32_t replaced : Bits;
    };
    auto fields = std::bit_cast<Fields>(word);
    fields.replaced = top;
    return std::bit_cast<uint32_t>(fields);
}

// A little-endian field of a stored format, at any alignment.
template <typename T>
T load_le(const void* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void store_le(void* at, T value) {
    std::memcpy(at, &value, sizeof value);
}
