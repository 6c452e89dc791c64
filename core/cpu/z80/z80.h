// The Z80 core, as its host sees it. Data below 0x4000 is Vexa.zram; data from there up goes through
// VexaZ80Read8 and VexaZ80Write8. Code comes only from the fetch pages.
#pragma once

#include <cstddef>
#include <cstdint>

// Stored in savestates as it lies in memory. A pair holds its first-named register in the high byte.
struct z80_register_image {
    uint16_t bc, de, hl, af;
    uint16_t ix, iy, sp;
    uint8_t reserved14[6];
    uint16_t bc_alt, de_alt, hl_alt, af_alt;
    uint8_t r;           // bits 0-6 of R at the start of the run; R follows the elapsed cycles
    uint8_t r7;          // bit 7 of R
    uint8_t iff1, iff2;  // 0 or kZ80InterruptsOn
    uint8_t i;
    uint8_t im;
    uint8_t halted;
    uint8_t reserved35;
    int32_t irq_line;
    int32_t irq_state;       // kZ80Line...
    int32_t cycles_budget;   // left in the current run
    int32_t cycles_pending;  // owed for accepted interrupts, and taken off the next run
};
static_assert(sizeof(z80_register_image) == 52);
static_assert(offsetof(z80_register_image, bc_alt) == 0x14);
static_assert(offsetof(z80_register_image, irq_line) == 0x24);

constexpr uint8_t kZ80InterruptsOn = 4;

constexpr int kZ80LineClear = 0;
constexpr int kZ80LineAsserted = 1;
constexpr int kZ80LineHeld = 2;  // asserted until the interrupt is accepted
constexpr int kZ80NmiLine = 0x7f;

constexpr unsigned kZ80PageSize = 0x1000;
constexpr unsigned kZ80PageCount = 16;
constexpr unsigned kZ80LongestInstruction = 4;  // bytes, without redundant prefixes

// To save the registers, copy the z80_register_image; to load them, use Z80CoreLoadImage.
struct z80_core_state : z80_register_image {
    uint16_t pc;  // stale during a run
    bool running;
    uint8_t page_edge[kZ80LongestInstruction];  // an instruction that starts in the last bytes of a page

    // Per page, the host address of Z80 address 0 as seen from that page. Integers, since most lie
    // outside any array.
    uintptr_t fetch_pages[kZ80PageCount];

    uint8_t (*mem_read8)(uint32_t address);  // this pair is the host's own; the core never calls it
    void (*mem_write8)(uint32_t address, uint8_t value);
    uint8_t (*port_in)(uint16_t port);
    void (*port_out)(uint16_t port, uint8_t value);
    int (*irq_ack)(int line);  // returns the byte on the data bus
};

enum Z80Reg {
    kZ80RegPc = 1,
    kZ80RegSp,
    kZ80RegAf,
    kZ80RegBc,
    kZ80RegDe,
    kZ80RegHl,
    kZ80RegIx,
    kZ80RegIy,
    kZ80RegAfAlt,
    kZ80RegBcAlt,
    kZ80RegDeAlt,
    kZ80RegHlAlt,
    kZ80RegR,
    kZ80RegI,
    kZ80RegIm,
    kZ80RegIff1,
    kZ80RegIff2,
    kZ80RegHalt,
    kZ80RegIrqState,
};

// Builds the context from nothing, with every fetch page unmapped (reading 0xff).
void Z80CoreInit(z80_core_state* cpu);
void Z80CoreReset(z80_core_state* cpu);

// `index` is a Z80Reg; any other reads as 0 and ignores writes.
uint32_t Z80CoreGetReg(const z80_core_state* cpu, int index);
void Z80CoreSetReg(z80_core_state* cpu, int index, uint32_t value);

// Takes every register but the PC from an image that may be damaged, and makes it safe to run.
void Z80CoreLoadImage(z80_core_state* cpu, const z80_register_image& image);

// Makes the pages from that of `low` to that of `high` fetch their code from `memory`.
void Z80CoreMapFetch(z80_core_state* cpu, unsigned low, unsigned high, const uint8_t* memory);

void Z80CoreSetReadCallback(z80_core_state* cpu, uint8_t (*read)(uint32_t address));
void Z80CoreSetWriteCallback(z80_core_state* cpu, void (*write)(uint32_t address, uint8_t value));
void Z80CoreSetInCallback(z80_core_state* cpu, uint8_t (*in)(uint16_t port));
void Z80CoreSetOutCallback(z80_core_state* cpu, void (*out)(uint16_t port, uint8_t value));
void Z80CoreSetIrqCallback(z80_core_state* cpu, int (*acknowledge)(int line));

int Z80CoreDefaultIrqAck(int line);

// A data read, as the Z80 itself would make it.
uint8_t Z80CoreRead8(unsigned address);

// Runs whole instructions until `cycles` are spent and returns the cycles used, which may be more.
// Called from inside a run of the same context, it runs nothing and returns 0.
int Z80CoreExec(z80_core_state* cpu, int cycles);

// Drives the interrupt line, or with kZ80NmiLine raises the NMI. An interrupt that finds interrupts
// disabled waits for an EI, RETN or HALT.
void Z80CoreSetIrq(z80_core_state* cpu, int line, int state);
