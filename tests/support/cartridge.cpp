/*
 * Fills a cartridge image at fixed byte addresses. The constructor lays down a default that boots,
 * and later calls write over parts of it, so the last write to an address wins. The writes end in
 * words or bytes, whose checked access throws past the end instead of growing the image.
 */
#include "tests/support/cartridge.h"

#include <string>

Cartridge::Cartridge(uint32_t size) : image_(size) {
    // The last vector is never taken, which leaves room for a handler.
    constexpr int kLastVector = 63;
    // Vectors 2 to 62 point at 63 * 4 = 0xfc, the slot of vector 63, where the rte goes.
    for (int number = 2; number < kLastVector; ++number) vector(number, kLastVector * 4);
    words(kLastVector * 4, op::rte());
    vector(0, kStackTop);
    vector(1, kEntry);

    text(0x100, std::string(0x100, ' '));
    text(0x100, "SEGA MEGA DRIVE");
    title("TEST");
    region("JUE");
    program({op::spin()});
}

Cartridge& Cartridge::vector(int number, uint32_t address) {
    return words(number * 4, {op::high(address), op::low(address)});
}

Cartridge& Cartridge::code(uint32_t address, std::initializer_list<Words> instructions) {
    for (const Words& instruction : instructions) {
        words(address, instruction);
        address += instruction.size() * 2;
    }
    return *this;
}

Cartridge& Cartridge::words(uint32_t address, const Words& values) {
    for (const uint16_t value : values) {
        // The 68000 keeps the high byte first: 0x4e73 becomes 0x4e, 0x73.
        image_.at(address++) = value >> 8;
        image_.at(address++) = value;
    }
    return *this;
}

Cartridge& Cartridge::bytes(uint32_t address, const Bytes& values) {
    for (const uint8_t value : values) image_.at(address++) = value;
    return *this;
}

Cartridge& Cartridge::text(uint32_t address, std::string_view characters) {
    return bytes(address, Bytes(characters.begin(), characters.end()));
}

Cartridge& Cartridge::save_memory(uint8_t kind, uint32_t start, uint32_t end) {
    bytes(0x1b0, {'R', 'A', 0xf8, kind});
    return words(0x1b4, {op::high(start), op::low(start), op::high(end), op::low(end)});
}
