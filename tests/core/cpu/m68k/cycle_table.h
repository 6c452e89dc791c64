// What one instruction costs, worked out from its opcode word and the timing tables, without the core.
#pragma once

#include <cstdint>
#include <string>

namespace cycle_table {

// The addressing modes in the order of their encoding; then the seven of mode 7, and two markers.
enum Kind : uint8_t {
    kDn,
    kAn,
    kIndirect,
    kPostIncrement,
    kPreDecrement,
    kDisplaced,
    kIndexed,
    kAbsoluteWord,
    kAbsoluteLong,
    kPcDisplaced,
    kPcIndexed,
    kImmediate,
    kUndefined,  // mode 7 with register 5-7
    kNone,       // the instruction has no such operand
};

// What an instruction finds when it starts, as far as its cost depends on it.
struct Machine {
    uint32_t d[8];
    uint32_t a[8];  // a[7] is the active stack pointer
    uint16_t sr;
    uint16_t extension[5];  // the words after the opcode word
    uint16_t word_read;     // what every word read from memory gives
    uint32_t long_read;     // what every long read from memory gives
    uint32_t pc;            // of the opcode word
    int budget;             // the cycles the run is given; STOP spends them all, and 4 more
};

struct Cost {
    int cycles;
    const char* name;
    int size = -1;  // 0 byte, 1 word, 2 long; -1 when the instruction has none
    Kind source = kNone;
    Kind target = kNone;
    const char* path = "";  // which of its ways the instruction takes, where they differ in cost
};

Cost instruction_cost(uint16_t opcode, const Machine& machine);

// "ADDA.W d16(An),An", "BEQ.S taken": the handlers that one table row covers.
std::string family(const Cost& cost);

}  // namespace cycle_table
