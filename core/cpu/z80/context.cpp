// Setting up a Z80 context and reaching its registers from outside.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/cpu/z80/flags.h"
#include "core/cpu/z80/z80.h"

namespace {

// Brings a z80_core_state to its starting values, gives access to its registers by index, and
// connects it to code memory and callbacks. Z80CoreInit overwrites the whole state, so mappings
// and callbacks must be set after it. Reset goes through Z80CoreLoadImage, which replaces the
// register image part. This page of 0xff bytes stands behind every fetch page until something else
// is mapped there.
constexpr auto Z80DummyPage = [] {
    std::array<uint8_t, kZ80PageSize> page{};
    page.fill(0xff);
    return page;
}();

// A scan line: far more than the few interrupts that can be accepted between two runs.
constexpr int32_t kMostCyclesOwed = 228;

// Hands the register with that index, if there is one, to `use`.
template <typename State, typename Use>
void with_register(State& cpu, int index, Use use) {
    // State may be const for reading or not for writing, and `use` gets the field in its own type.
    // For an unknown index `use` is not called, so a read gives 0 and a write does nothing.
    switch (index) {
        case kZ80RegPc: return use(cpu.pc);
        case kZ80RegSp: return use(cpu.sp);
        case kZ80RegAf: return use(cpu.af);
        case kZ80RegBc: return use(cpu.bc);
        case kZ80RegDe: return use(cpu.de);
        case kZ80RegHl: return use(cpu.hl);
        case kZ80RegIx: return use(cpu.ix);
        case kZ80RegIy: return use(cpu.iy);
        case kZ80RegAfAlt: return use(cpu.af_alt);
        case kZ80RegBcAlt: return use(cpu.bc_alt);
        case kZ80RegDeAlt: return use(cpu.de_alt);
        case kZ80RegHlAlt: return use(cpu.hl_alt);
        case kZ80RegR: return use(cpu.r);
        case kZ80RegI: return use(cpu.i);
        case kZ80RegIm: return use(cpu.im);
        case kZ80RegIff1: return use(cpu.iff1);
        case kZ80RegIff2: return use(cpu.iff2);
        case kZ80RegHalt: return use(cpu.halted);
        case kZ80RegIrqState: return use(cpu.irq_state);
        default: return;
    }
}

}  // namespace

void Z80CoreInit(z80_core_state* cpu) {
    *cpu = {};
    for (unsigned start = 0; start < kZ80PageCount * kZ80PageSize; start += kZ80PageSize) {
        // Mapped page by page because they all share one page of memory; a single call for the
        // whole range would run past the end of the array.
        Z80CoreMapFetch(cpu, start, start, Z80DummyPage.data());
    }
    cpu->ix = 0xffff;
    cpu->iy = 0xffff;
    cpu->af = z80::kZero;
    cpu->irq_ack = Z80CoreDefaultIrqAck;
}

void Z80CoreReset(z80_core_state* cpu) {
    Z80CoreLoadImage(cpu, {});
    cpu->pc = 0;
}

uint32_t Z80CoreGetReg(const z80_core_state* cpu, int index) {
    uint32_t value = 0;
    with_register(*cpu, index, [&value](auto field) { value = field; });
    return value;
}

void Z80CoreSetReg(z80_core_state* cpu, int index, uint32_t value) {
    // The cast cuts the value to the width of the field: 0x12345 written to HL leaves 0x2345.
    with_register(*cpu, index, [value]<typename Field>(Field& field) { field = static_cast<Field>(value); });
}

// The owed cycles are the only field that is not safe at every value.
void Z80CoreLoadImage(z80_core_state* cpu, const z80_register_image& image) {
    static_cast<z80_register_image&>(*cpu) = image;
    std::memset(cpu->reserved14, 0, sizeof cpu->reserved14);
    // An image may bring any number here: -5 becomes 0 and 1000 becomes 228.
    cpu->cycles_pending = std::clamp(image.cycles_pending, 0, kMostCyclesOwed);
}

// Both ends of the range are inclusive, and `low` counts from the start of its page. A CodeStream
// already running keeps its window, so it sees a new mapping once the program counter leaves that
// window.
void Z80CoreMapFetch(z80_core_state* cpu, unsigned low, unsigned high, const uint8_t* memory) {
    const unsigned first = low / kZ80PageSize;
    // Keeps a high end beyond the address space from writing past the page table.
    const unsigned last = std::min(high / kZ80PageSize, kZ80PageCount - 1);
    for (unsigned page = first; page <= last; ++page) {
        // The start address is taken off beforehand, so that the fetch code can add the full Z80
        // address without masking it. An address 5 bytes above the first page's start thus reads
        // memory[5]. The same base serves the whole range because the memory behind it is
        // contiguous.
        cpu->fetch_pages[page] = reinterpret_cast<uintptr_t>(memory) - first * kZ80PageSize;
    }
}

void Z80CoreSetReadCallback(z80_core_state* cpu, uint8_t (*read)(uint32_t address)) { cpu->mem_read8 = read; }

void Z80CoreSetWriteCallback(z80_core_state* cpu, void (*write)(uint32_t address, uint8_t value)) {
    cpu->mem_write8 = write;
}

void Z80CoreSetInCallback(z80_core_state* cpu, uint8_t (*in)(uint16_t port)) { cpu->port_in = in; }

void Z80CoreSetOutCallback(z80_core_state* cpu, void (*out)(uint16_t port, uint8_t value)) {
    cpu->port_out = out;
}

// Replaces the default handler that Z80CoreInit put in; another init brings the default back.
void Z80CoreSetIrqCallback(z80_core_state* cpu, int (*acknowledge)(int line)) { cpu->irq_ack = acknowledge; }
