// Exceptions and interrupts. All of this works on the running CPU.
#pragma once

#include <array>

#include "core/cpu/m68k/run_state.h"

namespace m68k {

enum Vector {
    kBusErrorVector = 2,
    kAddressErrorVector = 3,
    kIllegalVector = 4,
    kZeroDivideVector = 5,
    kChkVector = 6,
    kTrapvVector = 7,
    kPrivilegeVector = 8,
    kTraceVector = 9,
    kLineAVector = 10,
    kLineFVector = 11,
    kUninitialisedVector = 15,
    kFirstAutovector = 24,
    kFirstTrapVector = 32,
    kFirstUnassignedVector = 48,
};

extern const std::array<int32_t, 256> M68kExceptionCycles;

// Charges the vector's cost, enters supervisor mode, pushes `pc` and `sr` and returns the handler's address.
uint32_t M68kException(int vector, uint32_t pc, uint16_t sr);

// The same with the long frame of a failed access to `address`.
[[gnu::cold]] uint32_t M68kExceptionLong(int vector, uint32_t address, uint16_t status, uint16_t sr);

// Ends an instruction that has written SR: a newly unmasked interrupt is taken.
void M68kIrqRecheck(int cost);

inline bool interrupt_pending() { return cpu->irql > M68kIntMask; }
void accept_interrupt();

// M68kIrqRecheck, with the usual case, no interrupt to take, in the handler itself.
inline void end_sr_change(int cost) {
    if (interrupt_pending()) [[unlikely]]
        return M68kIrqRecheck(cost);
    finish(cost);
}

// Ends an instruction in an exception whose handler is to return behind it.
void raise_trap(int vector, int cost);

// Ends an instruction that is refused before it has done anything; the frame points at its opcode.
[[gnu::cold]] void reject_instruction(int vector, int cost);

// Ends the instruction, at no cost of its own, and the run with it.
[[gnu::cold]] void raise_address_error(uint32_t target);

}  // namespace m68k
