// Both 68000s on one 64 KB memory, mirrored over the whole address space, with a log of the bus.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cpu/m68k/m68k.h"

using Words = std::vector<uint16_t>;

constexpr uint32_t kCode = 0x1000;
constexpr uint32_t kUserStack = 0x6000;
constexpr uint32_t kSystemStack = 0x8000;

constexpr uint16_t kNop = 0x4e71;
constexpr uint16_t kSupervisor = 0x2000;
constexpr uint16_t kX = 0x10, kN = 0x08, kZ = 0x04, kV = 0x02, kC = 0x01;

constexpr uint32_t handler_of(int vector) { return 0x4000 + vector * 0x10; }

class M68kFixture : public testing::Test {
protected:
    // Starts afresh, with both CPUs at `code`. The rest of memory holds NOPs, and the vectors.
    static void load(const Words& code, uint16_t sr = 0x2700);

    static void poke(uint32_t address, const Words& words);
    static Words peek(uint32_t address, size_t count);
    static int run(int cycles) { return M68kExecute(cycles, kM68kSingle); }
    static int step() { return run(1); }

    static inline m68k_core_state& cpu = VexaCpu;
    static inline std::string bus;                  // "r2:3000 w1:3001=ff ": width, address and value
    static inline std::function<void()> on_access;  // runs inside each memory callback

private:
    template <int Bytes>
    static uint32_t read(uint32_t address);
    template <int Bytes>
    static void write(uint32_t address, uint32_t value);
};
