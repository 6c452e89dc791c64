// The block transfers, searches, inputs and outputs: ED 101rd0kk, where r repeats, d steps down and
// kk is the kind.
#pragma once

#include <cstdint>

#include "core/cpu/z80/alu.h"
#include "core/cpu/z80/run.h"
#include "core/cpu/z80/seldom.h"

namespace z80 {

// Runs the block instructions as single steps that move the pointers, count down and set F. A step
// is chosen by the low bits of the opcode and its direction by bit 3; execute_block repeats it
// until it reports an end or the cycle budget is spent. Transfers and searches count in the whole
// of BC, port steps in its high byte. The flags describe the count after the step, so it must be
// lowered before they are made.
inline bool is_block_opcode(unsigned opcode) { return (opcode & 0xe4) == 0xa0; }

inline uint16_t post_step(uint16_t& pair, int direction) {
    const uint16_t before = pair;
    // Wraps at 16 bits, so stepping up from 0xffff leads to 0.
    pair = before + direction;
    return before;
}

// Bits 5 and 3 of F show bits 1 and 3 of a value that is otherwise thrown away.
inline unsigned counting_flags(const Registers& cpu, unsigned hidden) {
    // A hidden value of 0x0a sets both: bit 1 shifts up to bit 5, and bit 3 is already in place.
    return (hidden << 4 & kBit5) | (hidden & kBit3) | flag_if(cpu.bc != 0, kParity);
}

inline void set_port_block_flags(Registers& cpu, unsigned value, unsigned addend) {
    const unsigned count = high(cpu.bc);
    const unsigned parity = Z80FlagSZP[((value + addend) & 7) ^ count] & kParity;
    flags(cpu) = Z80FlagSZ[count] | flag_if(value & kSign, kSubtract) | parity;
}

// Each step returns whether a repeating instruction has finished.

inline bool load_step(Run& run, int direction) {
    z80_core_state& cpu = run.cpu;
    const uint8_t value = run.read8(post_step(cpu.hl, direction));
    run.write8(post_step(cpu.de, direction), value);
    // BC = 0 on entry wraps to 0xffff, so a repeating transfer then makes 65536 steps.
    --cpu.bc;
    update_flags(cpu, kSign | kZero | kCarry, counting_flags(cpu, value + accumulator(cpu)));
    return cpu.bc == 0;
}

inline bool compare_step(Run& run, int direction) {
    seldom_taken();
    z80_core_state& cpu = run.cpu;
    const unsigned value = run.read8(post_step(cpu.hl, direction));
    const unsigned difference = accumulator(cpu) - value;
    const unsigned compared = subtraction_flags(accumulator(cpu), value, difference);
    // A half borrow lowers the hidden value by one: A = 0x10 against 0x01 leaves 0x0f, but bits 5
    // and 3 are taken from 0x0e.
    const unsigned hidden = compared & kHalfCarry ? difference - 1 : difference;
    --cpu.bc;
    update_flags(cpu, kCarry,
                 (compared & (kSign | kZero | kHalfCarry | kSubtract)) | counting_flags(cpu, hidden));
    // A match ends a repeating search early, with HL already past the matching byte.
    return cpu.bc == 0 || difference == 0;
}

inline bool input_step(Run& run, int direction) {
    seldom_taken();
    z80_core_state& cpu = run.cpu;
    // The port is addressed with B as it was before counting; output_step counts first, so its
    // port sees the lowered B.
    const uint8_t value = cpu.port_in(cpu.bc);
    --high(cpu.bc);
    run.write8(post_step(cpu.hl, direction), value);
    set_port_block_flags(cpu, value, low(cpu.bc) - 1);
    return high(cpu.bc) == 0;
}

inline bool output_step(Run& run, int direction) {
    seldom_taken();
    z80_core_state& cpu = run.cpu;
    const uint8_t value = run.read8(post_step(cpu.hl, direction));
    --high(cpu.bc);
    cpu.port_out(cpu.bc, value);
    set_port_block_flags(cpu, value, low(cpu.hl));
    return high(cpu.bc) == 0;
}

inline bool block_step(Run& run, unsigned opcode) {
    constexpr unsigned kDownwards = 0x08;
    const int direction = opcode & kDownwards ? -1 : 1;
    switch (field_z(opcode)) {
        case 0: return load_step(run, direction);
        case 1: return compare_step(run, direction);
        case 2: return input_step(run, direction);
        default: return output_step(run, direction);
    }
}

// With the prefix paid for.
inline void execute_block(Run& run, unsigned opcode) {
    constexpr unsigned kRepeating = 0x10;
    constexpr int kLastStepCycles = 12;
    constexpr int kRepeatedStepCycles = 17;
    constexpr int kInstructionLength = 2;

    // The step comes first in the condition, so an opcode without the repeat bit still does its
    // work once.
    while (!block_step(run, opcode) && (opcode & kRepeating)) {
        run.spend(kRepeatedStepCycles);
        // Checked between whole steps. The registers then hold all the progress made, and going
        // back over the prefix and the opcode byte is enough to carry on from there.
        if (run.budget <= 0) {
            // The next run starts the instruction afresh, and no interrupt is taken before it.
            run.jump_relative(-kInstructionLength);
            run.interrupt_armed = false;
            return;
        }
    }
    run.spend(kLastStepCycles);
}

}  // namespace z80
