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
bool dispatch(Run& run, uint8_t opcode, std::index_sequence<Opcodes...> /*all*/) {
    bool complete = true;
    (void)((opcode == Opcodes && (complete = execute<Opcodes>(run), true)) || ...);
    return complete;
}

void run_instructions(Run& run) {
    bool complete = true;
    while (run.budget > 0 || !complete)
        complete = dispatch(run, run.fetch8(), std::make_index_sequence<256>());
    if (run.interrupt_armed) run.take_interrupt_if_due();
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
        z80::run_instructions(run);
        cpu->running = false;
    }
    run.write_back();
    cpu->r = (cpu->r + run.refreshes()) & z80::kRefreshCounterBits;
    return run.elapsed();
}
