// A 68000 case: name | registers | memory | registers after | memory after | sr_mask | cycles
#include <array>

#include "core/cpu/m68k/m68k.h"
#include "core/words.h"
#include "tests/cpu_vectors/case.h"

namespace {

constexpr uint32_t kMemorySize = 0x1000000;
constexpr uint32_t kSupervisor = 0x2000;

// Follows the order of a case's register field, so the values index both register arrays and
// kRegisterNames. A7 has no entry of its own: it is one of the two stack pointers.
enum Register { kD0 = 0, kA0 = 8, kUsp = 15, kSsp, kSr, kPc, kRegisterCount };
using Registers = std::array<uint32_t, kRegisterCount>;

constexpr std::array<std::string_view, kRegisterCount> kRegisterNames = {
    "d0", "d1", "d2", "d3", "d4", "d5",  "d6",  "d7", "a0", "a1",
    "a2", "a3", "a4", "a5", "a6", "usp", "ssp", "sr", "pc"};

struct Case {
    Registers before;
    Registers after;
    std::vector<MemoryByte> memory_before;
    std::vector<MemoryByte> memory_after;
    uint32_t sr_mask;
    std::optional<int> cycles;
};

// All zeros between cases.
uint16_t memory[kMemorySize / 2];
// Every byte address written by the running case, repeats included, for judging and then clearing.
std::vector<uint32_t> written;

template <int Bytes>
uint32_t read(uint32_t address) {
    uint32_t value = 0;
    // Going byte by byte allows odd addresses and wraps at the top: a 4-byte read at 0xfffffe ends
    // with bytes 0 and 1.
    for (int i = 0; i < Bytes; ++i) value = value << 8 | bus_byte(memory, (address + i) % kMemorySize);
    return value;
}

template <int Bytes>
void write(uint32_t address, uint32_t value) {
    for (int i = 0; i < Bytes; ++i) {
        written.push_back((address + i) % kMemorySize);
        // The highest byte goes first: for a 4-byte 0x12345678 the shifts are 24, 16, 8 and 0,
        // storing 0x12 at the lowest address.
        bus_byte(memory, written.back()) = static_cast<uint8_t>(value >> 8 * (Bytes - 1 - i));
    }
}

void attach_memory() {
    M68kInit();
    M68kCurrent = &VexaCpu;
    VexaCpu.read8 = read<1>;
    VexaCpu.read16 = read<2>;
    VexaCpu.read32 = read<4>;
    VexaCpu.write8 = write<1>;
    VexaCpu.write16 = write<2>;
    VexaCpu.write32 = write<4>;
    M68kMapFetch(VexaCpu, 0, std::size(VexaCpu.fetch), memory);
}

bool parse(Fields fields, Case& c) {
    // Stops at the first bad field, with `c` perhaps half filled but the CPU and memory untouched.
    return parse_registers(fields[1], c.before) && parse_memory(fields[2], kMemorySize, c.memory_before) &&
           parse_registers(fields[3], c.after) && parse_memory(fields[4], kMemorySize, c.memory_after) &&
           parse_hex(fields[5], c.sr_mask) && parse_cycles(fields[6], c.cycles);
}

// Any register but SR, which says where the stack pointers are.
uint32_t& cpu_register(int index) {
    if (index < kA0) return VexaCpu.dreg[index];
    if (index < kUsp) return VexaCpu.areg[index - kA0];
    if (index == kPc) return VexaCpu.pc;
    // With SR at 0x2700 the supervisor bit is set, so A7 is the ssp and the usp sits in
    // inactive_sp.
    const int active_stack = VexaCpu.sr & kSupervisor ? kSsp : kUsp;
    return index == active_stack ? VexaCpu.areg[7] : VexaCpu.inactive_sp;
}

void set_up(const Case& c) {
    if (!M68kCurrent) attach_memory();
    VexaCpu.exec_flags = 0;
    // SR has to be set before the loop, since cpu_register reads it to place the two stack
    // pointers.
    VexaCpu.sr = static_cast<uint16_t>(c.before[kSr]);
    for (int i = 0; i < kRegisterCount; ++i) {
        if (i != kSr) cpu_register(i) = c.before[i];
    }
    for (const MemoryByte& byte : c.memory_before) bus_byte(memory, byte.address) = byte.value;
}

void judge(const Case& c, Differences& differences) {
    for (int i = 0; i < kRegisterCount; ++i) {
        // SR now holds its value after the instruction, so a change of mode also changes where
        // each stack pointer is looked up.
        if (i != kSr) differences.compare(kRegisterNames[i], cpu_register(i), c.after[i]);
    }
    // Masking both sides leaves the bits outside sr_mask out of the verdict.
    differences.compare(kRegisterNames[kSr], VexaCpu.sr & c.sr_mask, c.after[kSr] & c.sr_mask);
    for (const MemoryByte& byte : c.memory_after) {
        differences.compare_memory(byte, bus_byte(memory, byte.address));
    }
    for (const uint32_t address : written) differences.check_written(address, c.memory_after);
}

void clean_up(const Case& c) {
    // The bytes set up and the bytes written are together all that changed, which spares clearing
    // the full 16 MB for each case.
    for (const MemoryByte& byte : c.memory_before) bus_byte(memory, byte.address) = 0;
    for (const uint32_t address : written) bus_byte(memory, address) = 0;
    written.clear();
}

}  // namespace

bool run_m68k_case(Fields fields, Differences& differences) {
    static Case c;  // keeps its lists' storage from line to line
    if (!parse(fields, c)) return false;
    set_up(c);
    const int cycles = M68kExecute(1, kM68kSingle);
    judge(c, differences);
    differences.compare_cycles(cycles, c.cycles);
    // Comes after judging, which needs both the memory and the list of writes.
    clean_up(c);
    return true;
}
