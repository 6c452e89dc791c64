// The 68000 core, as its hosts see it. One core runs both the console's CPU and the Sega CD's.
#pragma once

#include <cstdint>

struct m68k_core_state {
    // Every data access goes through these, with all 32 bits of its address.
    uint32_t (*read8)(uint32_t address);
    uint32_t (*read16)(uint32_t address);
    uint32_t (*read32)(uint32_t address);
    void (*write8)(uint32_t address, uint32_t value);
    void (*write16)(uint32_t address, uint32_t value);
    void (*write32)(uint32_t address, uint32_t value);
    void (*reset_callback)();            // the RESET instruction; may be null
    int (*irq_ack_callback)(int level);  // when null, the core clears irql itself

    uint32_t dreg[8];
    uint32_t areg[8];      // A7 is the active stack pointer
    uint32_t inactive_sp;  // USP in supervisor mode, SSP in user mode
    uint32_t pc;           // stale during a run, like sr
    uint8_t irql;          // pending interrupt level, written by the host
    uint16_t sr;
    uint16_t exec_flags;  // kM68k...
    int32_t cycles_left;  // a memory handler lowers it to charge a stall or to end the run

    // Per 64 KB bank, the host address of 68000 address 0 as seen from that bank. Integers, since most
    // lie outside any array. Set through M68kMapFetch.
    uintptr_t fetch[256];

    // The core's own, and meaningless between runs.
    struct {
        uint32_t flag_v;
        uint32_t flag_x;
        uintptr_t fetch_base;
        uintptr_t fetch_floor;
    } run;
};

constexpr uint16_t kM68kRunning = 0x0001;
constexpr uint16_t kM68kAddressError = 0x0002;  // ends the run that raised it
constexpr uint16_t kM68kStopped = 0x0080;

extern m68k_core_state VexaCpu;
extern m68k_core_state VexaSubCpu;
extern m68k_core_state* M68kCurrent;

// Of the running CPU; between runs, of the one that ran last.
extern uint32_t M68kSFlag;    // SR's supervisor bit, in place
extern uint32_t M68kIntMask;  // 0-7

// Cycles run so far in the frame, and where the current slice is to end.
extern int32_t VexaCpuCyclesDone;
extern int32_t VexaCpuCyclesTarget;
extern int32_t VexaSubCpuCyclesDone;
extern int32_t VexaSubCpuCyclesTarget;

// One handler for each opcode word, shared by both CPUs.
using M68kHandler = void (*)();
extern M68kHandler M68kJumpTable[0x10000];
extern int M68kTableBuilt;

// Builds the table, once. A first M68kExecute before that builds it too, runs nothing and returns 0.
void M68kInit();

// Makes `bank_count` banks fetch their code from `memory`, which holds 64 KB of host-order words for
// each of them. Every bank must be mapped before the first run. May be called from a memory handler.
void M68kMapFetch(m68k_core_state& cpu, unsigned first_bank, unsigned bank_count, const void* memory);

// Resets M68kCurrent. Returns 1, and changes nothing, while that CPU is running.
int M68kReset();

constexpr int kM68kSingle = 0;       // runs M68kCurrent for the budget and returns the cycles used
constexpr int kM68kInterleaved = 1;  // runs both CPUs in turns up to their targets and returns 0
int M68kExecute(int cycles, int mode);

// The PC at the start of the current run.
inline uint32_t M68kGetPc(const m68k_core_state* cpu) { return cpu->pc; }

// The running CPU's pending level when it is above its mask, else 0.
int M68kIrqPending();
