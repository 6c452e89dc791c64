// A Z80 case: name | registers | memory | registers after | memory after | ports | f_mask | cycles
#include <algorithm>
#include <array>
#include <cstring>

#include "core/cpu/z80/z80.h"
#include "core/machine.h"
#include "core/z80_bus.h"
#include "tests/cpu_vectors/case.h"

namespace {

constexpr uint32_t kAddressSpace = 0x10000;
constexpr uint32_t kRamSize = sizeof Vexa.zram;
// The RAM appears twice from address 0, and the flat array backs the rest of the address space.
constexpr uint32_t kFlatStart = 2 * kRamSize;

struct Register {
    std::string_view name;
    Z80Reg index;
    // Applied to both the starting and the expected value, so a case can write 1 where the core
    // uses kZ80InterruptsOn.
    uint32_t scale = 1;  // the core's value for the case's 1
};
constexpr Register kRegisters[] = {
    {"pc", kZ80RegPc},
    {"sp", kZ80RegSp},
    {"af", kZ80RegAf},
    {"bc", kZ80RegBc},
    {"de", kZ80RegDe},
    {"hl", kZ80RegHl},
    {"ix", kZ80RegIx},
    {"iy", kZ80RegIy},
    {"af'", kZ80RegAfAlt},
    {"bc'", kZ80RegBcAlt},
    {"de'", kZ80RegDeAlt},
    {"hl'", kZ80RegHlAlt},
    {"i", kZ80RegI},
    {"im", kZ80RegIm},
    {"iff1", kZ80RegIff1, kZ80InterruptsOn},
    {"iff2", kZ80RegIff2, kZ80InterruptsOn},
};

struct PortAccess {
    bool write;
    uint32_t port;
    uint32_t value;
};

struct Case {
    std::array<uint32_t, std::size(kRegisters)> before, after;
    std::vector<MemoryByte> memory_before, memory_after;
    std::vector<PortAccess> ports;
    uint32_t f_mask;
    std::optional<int> cycles;
};

// Global because port_in, which gets only a port number, needs the running case's list.
Case current;
z80_core_state cpu;

// Like the RAM, all zeros between cases.
uint8_t flat[kAddressSpace - kFlatStart];
std::vector<uint32_t> written;
std::vector<PortAccess> accesses;

// Maps both copies of the RAM onto the same bytes: kRamSize + 5 gives zram[5], while kFlatStart
// gives flat[0].
uint8_t& memory(uint32_t address) {
    return address < kFlatStart ? Vexa.zram[address % kRamSize] : flat[address - kFlatStart];
}

uint8_t port_in(uint16_t port) {
    // Reads and writes share one sequence, so the count of accesses so far is the index of this
    // one in the case's list. If the list is a write and then a read, the read takes entry 1.
    // Reads past the end of the list get 0 and are still recorded, so that the count comes out
    // wrong.
    const uint32_t value = accesses.size() < current.ports.size() ? current.ports[accesses.size()].value : 0;
    accesses.push_back({false, port, value});
    return value;
}

void port_out(uint16_t port, uint8_t value) { accesses.push_back({true, port, value}); }

void attach_memory() {
    Z80CoreInit(&cpu);
    // These ranges must match memory(), or instructions would be fetched from other bytes than the
    // case set up.
    Z80CoreMapFetch(&cpu, 0, kRamSize - 1, Vexa.zram);
    Z80CoreMapFetch(&cpu, kRamSize, kFlatStart - 1, Vexa.zram);
    Z80CoreMapFetch(&cpu, kFlatStart, kAddressSpace - 1, flat);
    Z80CoreSetInCallback(&cpu, port_in);
    Z80CoreSetOutCallback(&cpu, port_out);
}

bool parse_ports(std::string_view text, std::vector<PortAccess>& ports) {
    ports.clear();
    if (text == "-") return true;
    std::vector<std::string_view> words, parts;
    split(text, ' ', words);
    for (const std::string_view word : words) {
        split(word, ':', parts);
        // An entry has a direction, a port and a value: w:10:ff is a write of 0xff to port 0x10.
        if (parts.size() != 3 || (parts[0] != "r" && parts[0] != "w")) return false;
        PortAccess& access = ports.emplace_back();
        access.write = parts[0] == "w";
        if (!parse_hex(parts[1], access.port) || !parse_hex(parts[2], access.value)) return false;
    }
    return true;
}

bool parse(Fields fields, Case& c) {
    return parse_registers(fields[1], c.before) && parse_memory(fields[2], kAddressSpace, c.memory_before) &&
           parse_registers(fields[3], c.after) && parse_memory(fields[4], kAddressSpace, c.memory_after) &&
           parse_ports(fields[5], c.ports) && parse_hex(fields[6], c.f_mask) &&
           parse_cycles(fields[7], c.cycles);
}

void set_up(const Case& c) {
    // The input callback is missing only until the first case attaches it, so the mapping is done
    // once.
    if (!cpu.port_in) attach_memory();
    // Has to precede the register loop, which sets the case's values over those of the reset.
    Z80CoreReset(&cpu);
    for (size_t i = 0; i < c.before.size(); ++i) {
        Z80CoreSetReg(&cpu, kRegisters[i].index, c.before[i] * kRegisters[i].scale);
    }
    for (const MemoryByte& byte : c.memory_before) memory(byte.address) = byte.value;
}

void judge_registers(const Case& c, Differences& differences) {
    for (size_t i = 0; i < c.after.size(); ++i) {
        const Register& reg = kRegisters[i];
        // A is compared in full and F only in the bits of f_mask: 0xd7 gives a mask of 0xffd7. The
        // alternate pair af' has another index and is compared whole.
        const uint32_t mask = reg.index == kZ80RegAf ? 0xff00 | c.f_mask : UINT32_MAX;
        differences.compare(reg.name, Z80CoreGetReg(&cpu, reg.index) & mask, c.after[i] * reg.scale & mask);
    }
}

void judge_ports(const Case& c, Differences& differences) {
    differences.compare("count of port accesses", accesses.size(), c.ports.size());
    // Compares only the pairs that both lists have; a surplus on either side is already reported
    // by the count.
    for (size_t i = 0; i < std::min(accesses.size(), c.ports.size()); ++i) {
        differences.compare("port direction", accesses[i].write, c.ports[i].write);
        differences.compare("port", accesses[i].port, c.ports[i].port);
        differences.compare("port value", accesses[i].value, c.ports[i].value);
    }
    // port_in uses the size of this list as its position, so the next case must start with it
    // empty.
    accesses.clear();
}

// The core writes the RAM directly, so a stray write there shows as a byte left over after clearing.
void judge_and_clear_memory(const Case& c, Differences& differences) {
    for (const MemoryByte& byte : c.memory_after) differences.compare_memory(byte, memory(byte.address));
    // After the expected bytes are judged, they and the starting bytes are cleared, so that a byte
    // still set in the RAM can only come from a write the case did not list.
    for (const MemoryByte& byte : c.memory_before) memory(byte.address) = 0;
    for (const MemoryByte& byte : c.memory_after) memory(byte.address) = 0;

    static const uint8_t kClearRam[kRamSize] = {};
    // One comparison settles the usual case and spares the search through the RAM byte by byte.
    if (std::memcmp(Vexa.zram, kClearRam, kRamSize) != 0) {
        for (uint32_t address = 0; address < kRamSize; ++address) {
            // Joins the writes recorded by VexaZ80Write8, so the loop below reports and clears
            // both kinds alike.
            if (Vexa.zram[address] != 0) written.push_back(address);
        }
    }
    for (const uint32_t address : written) {
        differences.check_written(address, c.memory_after);
        memory(address) = 0;
    }
    written.clear();
}

}  // namespace

uint8_t VexaZ80Read8(uint32_t address) { return memory(address); }

void VexaZ80Write8(uint32_t address, uint8_t value) {
    // Recorded whatever the value, so a stray write shows even if it stores what was already
    // there.
    written.push_back(address);
    memory(address) = value;
}

bool run_z80_case(Fields fields, Differences& differences) {
    // A line that cannot be parsed returns before the CPU, the memory or the access lists are
    // touched, so nothing needs clearing.
    if (!parse(fields, current)) return false;
    set_up(current);
    const int cycles = Z80CoreExec(&cpu, 1);
    judge_registers(current, differences);
    judge_ports(current, differences);
    // Runs even when earlier checks found differences, because it also restores the zeros that the
    // next case counts on.
    judge_and_clear_memory(current, differences);
    differences.compare_cycles(cycles, current.cycles);
    return true;
}
