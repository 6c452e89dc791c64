#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/cpu/z80/z80.h"
#include "core/machine.h"
#include "tests/support/files.h"

// A Z80 mapped as in the console, its RAM full of NOPs, with a bus and ports that record their traffic.
// Reads give the low byte of the address, and inputs the high byte of the port.
struct Z80 : testing::Test {
    static constexpr uint16_t kStackTop = 0x1f00;

    Z80() { start({}); }

    // Resets everything, with `code` at `address` and the PC on it.
    void start(const Bytes& code, uint16_t address = 0);

    int run(int cycles) { return Z80CoreExec(&cpu, cycles); }
    void raise(int state = kZ80LineHeld) { Z80CoreSetIrq(&cpu, 0, state); }
    void enable_interrupts() { cpu.iff1 = cpu.iff2 = kZ80InterruptsOn; }

    int a() const { return cpu.af >> 8; }
    int f() const { return cpu.af & 0xff; }
    int stacked() const { return Z80CoreRead8(cpu.sp) | Z80CoreRead8(cpu.sp + 1) << 8; }

    z80_core_state cpu;
    static inline std::string traffic;  // like "r4000 w4000=12 in0310 out0210=00 "
    static inline std::function<void()> on_write;
};
