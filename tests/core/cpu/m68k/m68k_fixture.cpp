/*
 * Gives 68000 tests a 64 KB big-endian memory whose callback accesses are logged as text, so a
 * test can check their width, order and values. load() builds the complete starting state; poke()
 * and peek() reach the same array directly and leave no log entry.
 */
#include "tests/core/cpu/m68k/m68k_fixture.h"

#include <algorithm>
#include <cstdio>

#include "core/words.h"

namespace {

uint16_t memory[0x8000];

uint8_t& byte_at(uint32_t address) { return bus_byte(memory, address & 0xffff); }

}  // namespace

template <int Bytes>
uint32_t M68kFixture::read(uint32_t address) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "r%d:%x ", Bytes, address);
    bus += entry;
    // The hook runs before memory is touched, so a change it makes is visible to this read.
    if (on_access) on_access();

    // A byte read of 0x12 returns 0xadbeef12.
    uint32_t value = 0xdeadbeef;  // what is left of it above the operand must be ignored
    for (int i = 0; i < Bytes; ++i) value = value << 8 | byte_at(address + i);
    return value;
}

template <int Bytes>
void M68kFixture::write(uint32_t address, uint32_t value) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "w%d:%x=%x ", Bytes, address, value);
    bus += entry;
    if (on_access) on_access();

    for (int i = 0; i < Bytes; ++i) byte_at(address + i) = value >> 8 * (Bytes - 1 - i);
}

void M68kFixture::load(const Words& code, uint16_t sr) {
    std::fill(std::begin(memory), std::end(memory), kNop);
    for (int vector = 0; vector < 64; ++vector) poke(vector * 4, {0, uint16_t(handler_of(vector))});
    poke(kCode, code);
    bus.clear();
    on_access = nullptr;

    cpu = {};
    cpu.read8 = read<1>;
    cpu.read16 = read<2>;
    cpu.read32 = read<4>;
    cpu.write8 = write<1>;
    cpu.write16 = write<2>;
    cpu.write32 = write<4>;
    for (unsigned bank = 0; bank < 256; ++bank) M68kMapFetch(cpu, bank, 1, memory);
    cpu.sr = sr;
    cpu.pc = kCode;
    cpu.areg[7] = sr & kSupervisor ? kSystemStack : kUserStack;
    cpu.inactive_sp = sr & kSupervisor ? kUserStack : kSystemStack;
    // Copied only once registers, callbacks and fetch map are set, so both CPUs start alike.
    VexaSubCpu = cpu;
    M68kCurrent = &cpu;
    M68kInit();
}

// Takes an even byte address below 0x10000; unlike the bus, it does not mirror.
void M68kFixture::poke(uint32_t address, const Words& words) {
    std::copy(words.begin(), words.end(), &memory[address / 2]);
}

Words M68kFixture::peek(uint32_t address, size_t count) {
    return {&memory[address / 2], &memory[address / 2 + count]};
}
