// The execute loop, for one CPU and for two in turns.
#include "core/cpu/m68k/exceptions.h"
#include "core/cpu/m68k/flags.h"

namespace m68k {
namespace {

constexpr uint32_t kAddressMask = 0xffffff;
constexpr uint32_t kBankSize = 0x10000;
constexpr uint32_t kLongestInstructionWords = 5;
// From here to the end of its bank, an instruction may reach into the next.
constexpr uint32_t kSeamOffset = kBankSize - (kLongestInstructionWords - 1) * 2;

// The two-CPU schedule, in 16.16 main-CPU cycles: how far short of its target the first turn stops, and
// how much further each of the other nineteen goes.
constexpr int32_t kFirstTurnShortfall = 0x1cf999a;
constexpr int32_t kTurnLength = 0x186666;

// Where the run state lives in the caller's registers, this hands them back as they were.
class BorrowedRegisters {
public:
    BorrowedRegisters() = default;
    BorrowedRegisters(const BorrowedRegisters&) = delete;
    BorrowedRegisters& operator=(const BorrowedRegisters&) = delete;

    ~BorrowedRegisters() {
        if constexpr (!kPinnedState) return;
        cpu = cpu_;
        handlers = handlers_;
        cycles = cycles_;
        opcode_x4 = opcode_x4_;
        fetch_ptr = fetch_ptr_;
        fetch_limit = fetch_limit_;
        flag_n = flag_n_;
        flag_z = flag_z_;
        flag_c = flag_c_;
    }

private:
    m68k_core_state* cpu_ = cpu;
    const M68kHandler* handlers_ = handlers;
    int32_t cycles_ = cycles;
    uint32_t opcode_x4_ = opcode_x4;
    uintptr_t fetch_ptr_ = fetch_ptr;
    uintptr_t fetch_limit_ = fetch_limit;
    uint32_t flag_n_ = flag_n;
    uint32_t flag_z_ = flag_z;
    uint32_t flag_c_ = flag_c;
};

inline uintptr_t host_address(uint32_t address) {
    return cpu->fetch[(address & kAddressMask) / kBankSize] + (address & kAddressMask);
}

// Neighbouring banks need not be neighbours on the host, so an instruction at the end of one runs from
// a copy. Returns the copy's host address.
[[gnu::noinline]] uintptr_t copy_across_seam(uint32_t pc) {
    static uint16_t words[kLongestInstructionWords];
    for (uint16_t& word : words) {
        word = *reinterpret_cast<const alias16*>(host_address(pc));
        pc += 2;
    }
    return reinterpret_cast<uintptr_t>(words);
}

inline void derive_fetch_ptr(uint32_t pc) {
    const uint32_t offset = pc % kBankSize;
    if (offset < kSeamOffset) [[likely]] {
        fetch_ptr = host_address(pc);
        cpu->run.fetch_floor = fetch_ptr - offset;
        fetch_limit = fetch_ptr - offset + kSeamOffset;
    } else {
        fetch_ptr = copy_across_seam(pc);
        fetch_limit = 0;  // good for one instruction
    }
    cpu->run.fetch_base = fetch_ptr - pc;
}

inline bool run_goes_on() { return cycles > 0 && !(cpu->exec_flags & kM68kAddressError); }

inline bool asleep(const m68k_core_state& context) {
    return (context.exec_flags & kM68kStopped) && context.irql <= interrupt_mask(context.sr);
}

// Runs a CPU that is awake or about to wake, and returns the cycles used.
[[gnu::always_inline]] inline int32_t run(m68k_core_state& context, int32_t budget) {
    cpu = &context;
    cycles = budget;
    cpu->exec_flags = kM68kRunning;
    unpack_sr(cpu->sr);
    derive_fetch_ptr(cpu->pc & ~1U);  // a reset vector or a savestate may hold an odd one

    // The first step is taken whatever the budget.
    if (interrupt_pending()) [[unlikely]] {
        accept_interrupt();
    } else {
        dispatch();
    }
    while (run_goes_on()) {
        if (fetch_ptr >= fetch_limit) derive_fetch_ptr(program_counter());
        dispatch();
    }

    cpu->sr = pack_sr();
    cpu->pc = program_counter();
    cpu->cycles_left = cycles;
    cpu->exec_flags &= ~(kM68kRunning | kM68kAddressError);
    return budget - cycles;
}

[[gnu::always_inline]] inline void take_turn(m68k_core_state& context, int32_t& done, int32_t aim) {
    const int32_t budget = aim - done;
    if (budget <= 0) {
        context.cycles_left = 0;
    } else if (asleep(context)) {
        context.cycles_left = 0;
        done = aim;
    } else {
        M68kCurrent = &context;
        const int32_t used = run(context, budget);
        done += used;
    }
}

// The sub CPU's clock is 1.625 times the main one's.
constexpr int32_t to_sub_cpu_cycles(int32_t main_cycles) {
    return main_cycles + (main_cycles >> 1) + (main_cycles >> 3);
}

[[gnu::noinline]] void run_interleaved() {
    const BorrowedRegisters borrowed;
    handlers = M68kJumpTable;
    VexaSubCpu.cycles_left = 0;
    for (int32_t shortfall = kFirstTurnShortfall; shortfall >= 0; shortfall -= kTurnLength) {
        take_turn(VexaCpu, VexaCpuCyclesDone, VexaCpuCyclesTarget - (shortfall >> 16));
        take_turn(VexaSubCpu, VexaSubCpuCyclesDone,
                  VexaSubCpuCyclesTarget - (to_sub_cpu_cycles(shortfall) >> 16));
    }
    M68kCurrent = &VexaSubCpu;
}

[[gnu::noinline]] int32_t run_single(int32_t budget) {
    const BorrowedRegisters borrowed;
    handlers = M68kJumpTable;
    return run(*M68kCurrent, budget);
}

}  // namespace
}  // namespace m68k

int M68kExecute(int cycles, int mode) {
    if (!M68kTableBuilt) {
        M68kInit();
        return 0;
    }
    if (mode != kM68kSingle) {
        m68k::run_interleaved();
        return 0;
    }
    return m68k::asleep(*M68kCurrent) ? cycles : m68k::run_single(cycles);
}
