// The condition codes and the status register.
//
// Each flag is kept in the form that is cheapest to produce, and SR is put together only on demand:
//   N  the top bit of flag_n        Z  set when flag_z is 0
//   V  the top bit of flag_v()      C  flag_c, 0 or 1          X  flag_x(), 0 or 1
#pragma once

#include <utility>

#include "core/cpu/m68k/run_state.h"
#include "core/cpu/m68k/size.h"

namespace m68k {

inline uint32_t& flag_v() { return cpu->run.flag_v; }
inline uint32_t& flag_x() { return cpu->run.flag_x; }

constexpr uint32_t kTopBit = 0x80000000;

// Bit positions in SR. There is no trace bit.
enum StatusBit { kCarryBit, kOverflowBit, kZeroBit, kNegativeBit, kExtendBit, kInterruptMaskBit = 8 };
constexpr uint32_t kSupervisor = 0x2000;
constexpr uint32_t kHighestLevel = 7;

constexpr uint32_t interrupt_mask(uint32_t sr) { return sr >> kInterruptMaskBit & kHighestLevel; }

template <Size S>
inline void set_logic_flags(uint32_t result) {
    flag_n = flag_z = to_top<S>(result);
    flag_v() = flag_c = 0;
}

// The instructions that take X as an input only ever clear Z, so that it covers a whole chain of them.
template <Size S>
inline void set_chained_flags(uint32_t result, bool carry) {
    flag_n = to_top<S>(result);
    flag_z = flag_z | flag_n;
    flag_x() = flag_c = carry;
}

inline uint32_t pack_ccr() {
    return flag_x() << kExtendBit | flag_n >> 31 << kNegativeBit | uint32_t{flag_z == 0} << kZeroBit |
           flag_v() >> 31 << kOverflowBit | flag_c << kCarryBit;
}

inline uint32_t pack_sr() { return M68kSFlag | M68kIntMask << kInterruptMaskBit | pack_ccr(); }

inline void unpack_ccr(uint32_t ccr) {
    flag_x() = ccr >> kExtendBit & 1;
    flag_n = ccr << (31 - kNegativeBit);
    flag_z = ~ccr & 1 << kZeroBit;
    flag_v() = ccr << (31 - kOverflowBit);
    flag_c = ccr >> kCarryBit & 1;
}

// Leaves the stack pointers alone.
inline void unpack_sr(uint32_t sr) {
    unpack_ccr(sr);
    M68kSFlag = sr & kSupervisor;
    M68kIntMask = interrupt_mask(sr);
}

// To be called once on each side of user mode: after SR is loaded in supervisor mode, before S is set.
inline void swap_stacks_if_user() {
    if (!M68kSFlag) std::swap(stack_pointer(), cpu->inactive_sp);
}

// In the order of the opcodes' condition field, where each odd one is the opposite of the one before it.
enum Condition {
    kTrue,
    kFalse,
    kHigher,
    kLowerOrSame,
    kCarryClear,
    kCarrySet,
    kNotEqual,
    kEqual,
    kOverflowClear,
    kOverflowSet,
    kPlus,
    kMinus,
    kGreaterOrEqual,
    kLess,
    kGreater,
    kLessOrEqual,
    kConditionCount,
};

template <Condition C>
inline bool holds() {
    if constexpr (C % 2 == 1) return !holds<Condition(C - 1)>();
    if constexpr (C == kHigher) return flag_c == 0 && flag_z != 0;
    if constexpr (C == kCarryClear) return flag_c == 0;
    if constexpr (C == kNotEqual) return flag_z != 0;
    if constexpr (C == kOverflowClear) return !top_bit(flag_v());
    if constexpr (C == kPlus) return !top_bit(flag_n);
    if constexpr (C == kGreaterOrEqual) return !top_bit(flag_n ^ flag_v());
    if constexpr (C == kGreater) return flag_z != 0 && holds<kGreaterOrEqual>();
    return true;
}

}  // namespace m68k
