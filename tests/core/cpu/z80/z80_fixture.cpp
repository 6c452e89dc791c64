/*
 * Supplies the bus and port functions the Z80 core calls in tests, each adding its access to one
 * shared traffic string, and the start() that resets everything between cases. Accesses to RAM do
 * not come through here, so they leave no entry.
 */
#include "tests/core/cpu/z80/z80_fixture.h"

#include <cstdio>
#include <cstring>

#include "core/z80_bus.h"

namespace {

// Formats with a single conversion ignore the extra value.
void record(const char* format, unsigned address, unsigned value = 0) {
    char text[16];
    std::snprintf(text, sizeof text, format, address, value);
    Z80::traffic += text;
}

uint8_t port_in(uint16_t port) {
    record("in%04x ", port);
    return port >> 8;
}

void port_out(uint16_t port, uint8_t value) { record("out%04x=%02x ", port, value); }

}  // namespace

uint8_t VexaZ80Read8(uint32_t address) {
    record("r%04x ", address);
    return address & 0xff;
}

void VexaZ80Write8(uint32_t address, uint8_t value) {
    record("w%04x=%02x ", address, value);
    if (Z80::on_write) Z80::on_write();
}

void Z80::start(const Bytes& code, uint16_t address) {
    traffic.clear();
    // The hook is static and may capture a finished test's locals.
    on_write = nullptr;
    std::memset(Vexa.zram, 0, sizeof Vexa.zram);
    // Wraps at the end of RAM, so code at 0x3ffd lands at 0x1ffd.
    for (size_t i = 0; i < code.size(); ++i) Vexa.zram[(address + i) % sizeof Vexa.zram] = code[i];

    Z80CoreInit(&cpu);
    Z80CoreMapFetch(&cpu, 0x0000, 0x1fff, Vexa.zram);
    Z80CoreMapFetch(&cpu, 0x2000, 0x3fff, Vexa.zram);
    Z80CoreSetInCallback(&cpu, port_in);
    Z80CoreSetOutCallback(&cpu, port_out);
    Z80CoreReset(&cpu);
    // Set after the reset, which zeroes the registers but keeps the map and callbacks.
    Z80CoreSetReg(&cpu, kZ80RegSp, kStackTop);
    Z80CoreSetReg(&cpu, kZ80RegPc, address);
}
