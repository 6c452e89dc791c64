// Builds cartridge images for tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "tests/support/files.h"

using Words = std::vector<uint16_t>;

// A few 68000 instructions, all on absolute addresses.
namespace op {

constexpr uint16_t high(uint32_t value) { return value >> 16; }
constexpr uint16_t low(uint32_t value) { return value & 0xffff; }

// The value takes a whole word, ahead of the address: write8(0xff0000, 5) gives 13fc 0005 00ff
// 0000.
inline Words write8(uint32_t to, uint8_t value) { return {0x13fc, value, high(to), low(to)}; }
inline Words write16(uint32_t to, uint16_t value) { return {0x33fc, value, high(to), low(to)}; }
inline Words write32(uint32_t to, uint32_t value) {
    return {0x23fc, high(value), low(value), high(to), low(to)};
}
// The instruction holds the source first, although the destination is the first parameter.
inline Words copy8(uint32_t to, uint32_t from) { return {0x13f9, high(from), low(from), high(to), low(to)}; }
inline Words copy16(uint32_t to, uint32_t from) { return {0x33f9, high(from), low(from), high(to), low(to)}; }
inline Words increment16(uint32_t address) { return {0x5279, high(address), low(address)}; }
inline Words jump(uint32_t address) { return {0x4ef9, high(address), low(address)}; }
// The register number goes into the high byte and the value into the low one: register 1 with 0x64
// gives 0x8164.
inline Words set_vdp_register(int number, uint8_t value) {
    return write16(0xc00004, 0x8000 | number << 8 | value);
}
// Loads the status register: supervisor mode stays on and the interrupt mask drops to 0.
inline Words enable_interrupts() { return {0x46fc, 0x2000}; }
// A branch by -2, back to its own opcode; an unmasked interrupt still gets in.
inline Words spin() { return {0x60fe}; }
inline Words rte() { return {0x4e73}; }

}  // namespace op

// Starts as a cartridge for every region that spins at kEntry and returns from every exception.
class Cartridge {
public:
    // The first byte after the header, which the constructor fills up to 0x1ff.
    static constexpr uint32_t kEntry = 0x200;
    static constexpr uint32_t kStackTop = 0xfffe00;
    // Autovectors count from 24, so these two belong to interrupt levels 4 and 6.
    static constexpr int kHintVector = 28;
    static constexpr int kVintVector = 30;

    explicit Cartridge(uint32_t size = 0x10000);

    // Shorter text is not padded: over the default "TEST", title("AB") leaves "ABST".
    Cartridge& title(std::string_view name) { return text(0x150, name); }
    Cartridge& region(std::string_view field) { return text(0x1f0, field); }
    // Nothing computes this; until it is set, the field holds two of the constructor's spaces,
    // 0x2020.
    Cartridge& checksum(uint16_t value) { return words(0x18e, {value}); }
    Cartridge& battery_ram(uint32_t start, uint32_t end) { return save_memory(0x20, start, end); }
    Cartridge& eeprom(uint32_t start, uint32_t end) { return save_memory(0x40, start, end); }
    Cartridge& vector(int number, uint32_t address);

    // Instructions from kEntry, or from `address`.
    Cartridge& program(std::initializer_list<Words> instructions) { return code(kEntry, instructions); }
    Cartridge& code(uint32_t address, std::initializer_list<Words> instructions);

    Cartridge& words(uint32_t address, const Words& values);
    Cartridge& bytes(uint32_t address, const Bytes& values);
    Cartridge& text(uint32_t address, std::string_view characters);

    // As a raw file holds it.
    const Bytes& file() const { return image_; }

private:
    Cartridge& save_memory(uint8_t kind, uint32_t start, uint32_t end);

    Bytes image_;
};
