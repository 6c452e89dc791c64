#include "core/cpu/m68k/exceptions.h"

#include <algorithm>

#include "core/cpu/m68k/flags.h"
#include "core/cpu/m68k/operand.h"

namespace m68k {
namespace {

// The status word of an address error: the kind of access, and the function code on the bus.
constexpr uint16_t kReadAccess = 0x10;
constexpr uint16_t kUserProgram = 2;
constexpr uint16_t kSupervisorProgram = 6;

constexpr std::array<int32_t, 256> make_exception_cycles() {
    std::array<int32_t, 256> costs{};
    costs.fill(4);
    costs[kBusErrorVector] = costs[kAddressErrorVector] = 50;
    costs[kIllegalVector] = costs[kTrapvVector] = costs[kPrivilegeVector] = costs[kTraceVector] = 34;
    costs[kZeroDivideVector] = 38;
    costs[kChkVector] = 40;
    costs[kUninitialisedVector] = 44;
    std::fill(&costs[kFirstAutovector], &costs[kFirstTrapVector], 44);
    std::fill(&costs[kFirstTrapVector], &costs[kFirstUnassignedVector], 34);
    return costs;
}

inline void enter_handler(int vector) {
    set_program_counter(M68kException(vector, program_counter(), pack_sr()));
}

}  // namespace

constexpr std::array<int32_t, 256> M68kExceptionCycles = make_exception_cycles();

uint32_t M68kException(int vector, uint32_t pc, uint16_t sr) {
    cycles -= M68kExceptionCycles[vector];
    const uint32_t handler = read_memory<kLong>(vector * 4);
    swap_stacks_if_user();
    push<kLong>(pc);
    push<kWord>(sr);
    M68kSFlag = kSupervisor;
    return handler & ~1U;
}

uint32_t M68kExceptionLong(int vector, uint32_t address, uint16_t status, uint16_t sr) {
    const uint32_t handler = M68kException(vector, program_counter(), sr);
    push<kWord>(opcode());
    push<kLong>(address);
    push<kWord>(status);
    return handler;
}

void M68kIrqRecheck(int cost) {
    cycles -= cost;
    // A budget spent to the very cycle leaves the interrupt to the next run.
    if (interrupt_pending() && cycles != 0) accept_interrupt();
    finish(0);
}

// One body from the request to the handler's first instruction: an interrupt comes on most lines, and
// the code it runs is seldom still in the cache.
[[gnu::flatten]] void accept_interrupt() {
    const int level = std::min<int>(cpu->irql, kHighestLevel);  // a savestate may hold any byte
    if (cpu->irq_ack_callback) {
        ask_host(cpu->irq_ack_callback, level);
    } else {
        cpu->irql = 0;
    }
    enter_handler(kFirstAutovector + level);
    M68kIntMask = level;
}

void raise_trap(int vector, int cost) {
    enter_handler(vector);
    finish(cost);
}

void reject_instruction(int vector, int cost) {
    fetch_ptr -= 2;
    raise_trap(vector, cost);
}

void raise_address_error(uint32_t target) {
    const uint16_t status = kReadAccess | (M68kSFlag ? kSupervisorProgram : kUserProgram);
    set_program_counter(M68kExceptionLong(kAddressErrorVector, target, status, pack_sr()));
    cpu->exec_flags |= kM68kAddressError;
}

}  // namespace m68k
