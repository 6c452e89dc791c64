// The instructions that work on the status register, control the processor or exist to raise exceptions.
#include "core/cpu/m68k/alu.h"
#include "core/cpu/m68k/exceptions.h"

namespace m68k {
namespace {

// Runs Instruction in supervisor mode only. A refusal costs RefusalCycles on top of the exception's.
template <M68kHandler Instruction, int RefusalCycles = 4>
[[gnu::flatten]] void privileged() {
    // The test precedes Instruction, so a refused one has fetched no extension word and changed no
    // register.
    if (!M68kSFlag) return reject_instruction(kPrivilegeVector, RefusalCycles);
    Instruction();
}

inline void load_sr(uint32_t sr) {
    // Every caller is in supervisor mode, so A7 is still the supervisor stack here. The stacks
    // need to change places only if the new SR turns out to be a user one, which is known once it
    // is unpacked.
    unpack_sr(sr);
    swap_stacks_if_user();
}

template <typename Operator>
[[gnu::flatten]] void modify_ccr() {
    unpack_ccr(Operator::bits(pack_ccr(), fetch_word()));
    finish(20);
}

template <typename Operator>
[[gnu::flatten]] void modify_sr() {
    load_sr(Operator::bits(pack_sr(), fetch_word()));
    end_sr_change(20);
}

template <Mode M>
[[gnu::flatten]] void move_from_sr() {
    // Reading SR is open to user programs, as this is installed without privileged(); the
    // instructions that write the whole of SR are all wrapped in it.
    Operand<kWord, M>().write(pack_sr());
    finish(M == kDataRegister ? 6 : kModifyCycles<kWord, M>);
}

template <Mode M>
[[gnu::flatten]] void move_to_ccr() {
    unpack_ccr(Operand<kWord, M>().read());
    finish(12 + kEaCycles<kWord, M>);
}

template <Mode M>
[[gnu::flatten]] void move_to_sr() {
    load_sr(Operand<kWord, M>().read());
    end_sr_change(12 + kEaCycles<kWord, M>);
}

[[gnu::flatten]] void move_to_usp() {
    // In supervisor mode, which privileged() ensures, the inactive stack pointer is USP.
    cpu->inactive_sp = address_register<kLowField>();
    finish(4);
}

[[gnu::flatten]] void move_from_usp() {
    address_register<kLowField>() = cpu->inactive_sp;
    finish(4);
}

[[gnu::flatten]] void return_from_exception() {
    // The frame holds SR and then the PC. Both must come off the supervisor stack, so the swap
    // waits until the second pop even though the new SR is already unpacked.
    unpack_sr(pop<kWord>());
    const uint32_t target = pop<kLong>();
    swap_stacks_if_user();
    // An odd target is refused before it can reach fetch_ptr. The restored SR and the swapped
    // stacks are already in force by then.
    if (target & 1) return raise_address_error(target);
    set_program_counter(target);
    end_sr_change(20);
}

// The rest of the budget is spent waiting.
[[gnu::flatten]] void stop() {
    load_sr(fetch_word());
    cpu->exec_flags |= kM68kStopped;
    // This stands in place of finish(), so no further instruction is dispatched from here, and the
    // budget is spent however much was left.
    cycles = -4;
}

[[gnu::flatten]] void reset_devices() {
    // The host may leave this callback null; the instruction then only costs its time.
    if (cpu->reset_callback) call_host(cpu->reset_callback);
    finish(132);
}

[[gnu::flatten]] void no_operation() { finish(4); }

// An unsigned comparison catches a negative value too, unless the bound is negative itself.
template <Mode M>
[[gnu::flatten]] void check_bound() {
    // Both words move to the top, where the sign is bit 31. With bound 0x0010 and value 0xffff,
    // 0xffff0000 exceeds 0x00100000 and the trap is taken.
    const uint32_t bound = to_top<kWord>(Operand<kWord, M>().read());
    const uint32_t value = to_top<kWord>(data_register<kHighField>());
    constexpr int kCycles = 10 + kEaCycles<kWord, M>;
    if (value <= bound) return finish(kCycles);
    // The value already has its sign in the top bit, so it can serve as N unchanged.
    flag_n = value;
    raise_trap(kChkVector, kCycles);
}

constexpr uint32_t kTrapNumber = 0x000f;

// The low four bits pick one of sixteen vectors: 0x4e43 takes the fourth, kFirstTrapVector + 3.
[[gnu::flatten]] void trap() { raise_trap(kFirstTrapVector + static_cast<int>(opcode() & kTrapNumber), 4); }

[[gnu::flatten]] void trap_on_overflow() {
    if (holds<kOverflowSet>()) return raise_trap(kTrapvVector, 4);
    finish(4);
}

template <Vector V>
void unimplemented_line() {
    reject_instruction(V, 0);
}

void install_status_register() {
    install(0x003c, modify_ccr<Or>);
    install(0x023c, modify_ccr<And>);
    install(0x0a3c, modify_ccr<ExclusiveOr>);
    // The 0 makes a refused OR or exclusive OR cost nothing beyond the exception, while the AND
    // keeps the default 4.
    install(0x007c, privileged<modify_sr<Or>, 0>);
    install(0x027c, privileged<modify_sr<And>>);
    install(0x0a7c, privileged<modify_sr<ExclusiveOr>, 0>);
    install_modes<kDataAlterableModes>(0x40c0, [](auto mode) { return &move_from_sr<mode>; });
    install_modes<kDataModes>(0x44c0, [](auto mode) { return &move_to_ccr<mode>; });
    install_modes<kDataModes>(0x46c0, [](auto mode) { return &privileged<move_to_sr<mode>>; });
}

}  // namespace

void illegal_instruction() { reject_instruction(kIllegalVector, 0); }

void install_system() {
    install_status_register();
    install_modes<kDataModes>(0x4180 | kAnyHigh, [](auto mode) { return &check_bound<mode>; });
    install({0x4e40, kTrapNumber}, trap);
    install(0x4e60 | kAnyLow, privileged<move_to_usp>);
    install(0x4e68 | kAnyLow, privileged<move_from_usp>);
    install(0x4e70, privileged<reset_devices>);
    install(0x4e71, no_operation);
    install(0x4e72, privileged<stop>);
    install(0x4e73, privileged<return_from_exception>);
    install(0x4e76, trap_on_overflow);
    // The second number marks the bits that may vary, so this covers 0xa000 to 0xafff.
    install({0xa000, 0x0fff}, unimplemented_line<kLineAVector>);
    install({0xf000, 0x0fff}, unimplemented_line<kLineFVector>);
}

}  // namespace m68k
