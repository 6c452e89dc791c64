// What binds the 68000 core to the console: set-up, reset, interrupts, and the registers in savestates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct m68k_core_state;

// For the console's 68000 and the Sega CD's alike.
void power_on_68000(m68k_core_state& context, int (*acknowledge_irq)(int level));

int VexaCpuInit();
// Returns 1, and does nothing, without a cartridge.
int VexaCpuReset();
int VexaCpuIack(int level);

using CpuSnapshot = std::array<uint32_t, 17>;  // D0-D7, A0-A7, PC
CpuSnapshot VexaCpuSnapshot();

struct m68k_save_block {
    uint32_t dreg[8];
    uint32_t areg[8];
    uint32_t pc;
    uint32_t sr;
    uint32_t inactive_sp;
    uint8_t irql;
    uint8_t stopped;
    uint8_t reserved[18];
};
static_assert(sizeof(m68k_save_block) == 96);
static_assert(offsetof(m68k_save_block, irql) == 0x4c);

constexpr int kMainCpu = 0;
constexpr int kSubCpu = 1;

// The caller zeroes the block before a save. Any block is safe to load. Both return 0.
int VexaCpuSaveBlock(m68k_save_block* block, int cpu);
int VexaCpuLoadBlock(const m68k_save_block* block, int cpu);
