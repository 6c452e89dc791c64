// The execute loop. Every instruction is compiled into it, so that the Run never leaves host registers.
#include <cstddef>
#include <utility>

#include "core/cpu/z80/bit_ops.h"
#include "core/cpu/z80/extended_ops.h"
#include "core/cpu/z80/index_ops.h"
#include "core/cpu/z80/main_ops.h"
#include "core/cpu/z80/run.h"

namespace z80 {
namespace {

constexpr unsigned kPrefixIx = 0xdd;
constexpr unsigned kPrefixExtended = 0xed;
constexpr unsigned kPrefixIy = 0xfd;

// Returns false after a prefix whose instruction is still to come.
template <unsigned Opcode>
bool execute(Run& run) {
    run.skip_opcode();
    if constexpr (Opcode == kPrefixIx) {
        return execute_indexed(run, run.cpu.ix);
    } else if constexpr (Opcode == kPrefixIy) {
        return execute_indexed(run, run.cpu.iy);
    } else if constexpr (Opcode == kPrefixBits) {
        execute_bits(run);
    } else if constexpr (Opcode == kPrefixExtended) {
        execute_extended(run);
    } else {
        execute_main<Opcode>(run, run.cpu.hl);
    }
    return true;
}

// A switch with a case for each opcode; the compiler turns it into a jump table.
template <size_t... Opcodes>
bool dispatch(Run& run, unsigned opcode, std::index_sequence<Opcodes...> /*all*/) {
    bool complete = true;
    const bool known = ((opcode == Opcodes && (complete = execute<Opcodes>(run), true)) || ...);
    if (!known) __builtin_unreachable();
    return complete;
}

void run_instruction(Run& run) {
    bool complete = false;
    while (!complete)
        complete = dispatch(run, opaque<unsigned>(run.peek_opcode()), std::make_index_sequence<256>());
}

}  // namespace
}  // namespace z80

[[gnu::flatten]] int Z80CoreExec(z80_core_state* cpu, int cycles) {
    // Through its banked window the Z80 can request its own bus, which asks it to catch up.
    if (cpu->running) return 0;

    z80::Run run(*cpu, cycles);
    cpu->cycles_pending = 0;
    if (cpu->halted) {
        run.budget = 0;
    } else {
        cpu->running = true;
        while (run.budget > 0) z80::run_instruction(run);
        if (run.interrupt_armed) run.take_interrupt_if_due();
        cpu->running = false;
    }
    cpu->pc = run.pc();
    cpu->cycles_budget = run.budget;
    cpu->r = (cpu->r + run.refreshes()) & z80::kRefreshCounterBits;
    return run.elapsed();
}
