// Branches, jumps, calls and returns, and the other users of the conditions: DBcc and Scc.
#include "core/cpu/m68k/dispatch.h"
#include "core/cpu/m68k/exceptions.h"
#include "core/cpu/m68k/flags.h"
#include "core/cpu/m68k/operand.h"

namespace m68k {
namespace {

constexpr int kBranchCycles = 10;
constexpr int kPushReturnCycles = 8;

// Ends the instruction by going on at the host address `target`.
inline void branch_to(uintptr_t target, int cost) {
    if (target & 1) [[unlikely]]
        return raise_address_error(static_cast<uint32_t>(target - cpu->run.fetch_base));
    move_fetch_ptr(target);
    finish(cost);
}

inline void jump_to(uint32_t address, int cost) { branch_to(cpu->run.fetch_base + address, cost); }

// Consumes the displacement, which is the opcode's low byte or else the next word, and returns the host
// address it leads to.
template <Size Displacement>
inline uintptr_t branch_target() {
    const uintptr_t origin = fetch_ptr;
    return origin + (Displacement == kByte ? last_fetched_byte() : fetch_signed_word());
}

template <Size Displacement>
[[gnu::flatten]] void branch() {
    branch_to(branch_target<Displacement>(), kBranchCycles);
}

template <Size Displacement>
[[gnu::flatten]] void branch_to_subroutine() {
    const uintptr_t target = branch_target<Displacement>();
    push<kLong>(program_counter());
    branch_to(target, kBranchCycles + kPushReturnCycles);
}

// The one transfer that cannot fault: an odd target is rounded down.
template <Condition C>
[[gnu::flatten]] void branch_short_if() {
    if (!holds<C>()) return finish(8);
    move_fetch_ptr(branch_target<kByte>() & ~uintptr_t{1});
    finish(kBranchCycles);
}

inline void skip_displacement(int cost) {
    fetch_ptr += 2;
    finish(cost);
}

template <Condition C>
[[gnu::flatten]] void branch_far_if() {
    if (!holds<C>()) return skip_displacement(12);
    branch<kWord>();
}

template <Condition C>
[[gnu::flatten]] void decrement_and_branch_unless() {
    if (holds<C>()) return skip_displacement(12);
    const Operand<kWord, kDataRegister> counter;
    const uint32_t count = counter.read() & kMask<kWord>;
    counter.write(count - 1);
    if (count == 0) return skip_displacement(14);
    branch<kWord>();
}

template <Condition C, Mode M>
[[gnu::flatten]] void set_if() {
    const bool set = holds<C>();
    Operand<kByte, M>().write(set ? 0xff : 0);
    finish(M == kDataRegister && set ? 6 : kModifyCycles<kByte, M>);
}

constexpr int jump_cycles(Mode mode) {
    switch (mode) {
        case kIndirect: return 8;
        case kAbsoluteLong: return 12;
        case kIndexed:
        case kPcIndexed: return 14;
        default: return 10;
    }
}

template <Mode M>
[[gnu::flatten]] void jump() {
    jump_to(effective_address<kLong, M>(), jump_cycles(M));
}

template <Mode M>
[[gnu::flatten]] void jump_to_subroutine() {
    const uint32_t target = effective_address<kLong, M>();
    push<kLong>(program_counter());
    jump_to(target, jump_cycles(M) + kPushReturnCycles);
}

[[gnu::flatten]] void return_from_subroutine() { jump_to(pop<kLong>(), 16); }

[[gnu::flatten]] void return_and_restore() {
    unpack_ccr(pop<kWord>());
    jump_to(pop<kLong>(), 20);
}

// A displacement byte of 0 means that a word follows.
void install_branch(Pattern pattern, M68kHandler short_form, M68kHandler word_form) {
    install(pattern | Pattern(0, 0xff), short_form);
    install(pattern, word_form);
}

template <Condition C>
void install_condition() {
    constexpr uint32_t kCondition = C << 8;
    install(0x50c8 | kCondition | kAnyLow, decrement_and_branch_unless<C>);
    install_modes<kDataAlterableModes>(0x50c0 | kCondition, [](auto mode) { return &set_if<C, mode>; });
    // The places of "true" and "false" belong to BRA and BSR.
    if constexpr (C > kFalse) install_branch(0x6000 | kCondition, branch_short_if<C>, branch_far_if<C>);
}

}  // namespace

void install_flow() {
    for_each_value<Condition, kConditionCount>([](auto condition) { install_condition<condition>(); });
    install_branch(0x6000, branch<kByte>, branch<kWord>);
    install_branch(0x6100, branch_to_subroutine<kByte>, branch_to_subroutine<kWord>);
    install_modes<kControlModes>(0x4ec0, [](auto mode) { return &jump<mode>; });
    install_modes<kControlModes>(0x4e80, [](auto mode) { return &jump_to_subroutine<mode>; });
    install(0x4e75, return_from_subroutine);
    install(0x4e77, return_and_restore);
}

}  // namespace m68k
