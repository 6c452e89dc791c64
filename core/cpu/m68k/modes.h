// The addressing modes: which there are, which an instruction may use, and what each costs.
#pragma once

#include <cstdint>

#include "core/cpu/m68k/size.h"

namespace m68k {

// A7 has stepping modes of its own, because it moves by 2 for a byte to keep the stack even.
enum Mode {
    kDataRegister,     // Dn
    kAddressRegister,  // An
    kIndirect,         // (An)
    kPostIncrement,    // (An)+
    kPop,              // (A7)+
    kPreDecrement,     // -(An)
    kPush,             // -(A7)
    kDisplaced,        // d16(An)
    kIndexed,          // d8(An,Xn)
    kAbsoluteWord,     // abs.W
    kAbsoluteLong,     // abs.L
    kPcDisplaced,      // d16(PC)
    kPcIndexed,        // d8(PC,Xn)
    kImmediate,        // #imm
    kModeCount,
};

using ModeSet = uint32_t;

template <Mode... Ms>
constexpr ModeSet kOnly = ((1U << Ms) | ...);

constexpr bool contains(ModeSet set, Mode mode) { return (set >> mode & 1) != 0; }

constexpr ModeSet kAllModes = (1U << kModeCount) - 1;
constexpr ModeSet kRegisterModes = kOnly<kDataRegister, kAddressRegister>;
constexpr ModeSet kIncrementModes = kOnly<kPostIncrement, kPop>;
constexpr ModeSet kDecrementModes = kOnly<kPreDecrement, kPush>;
constexpr ModeSet kDataModes = kAllModes & ~kOnly<kAddressRegister>;
constexpr ModeSet kMemoryModes = kAllModes & ~kRegisterModes & ~kOnly<kImmediate>;
constexpr ModeSet kControlModes = kMemoryModes & ~kIncrementModes & ~kDecrementModes;
constexpr ModeSet kAlterableModes = kAllModes & ~kOnly<kPcDisplaced, kPcIndexed, kImmediate>;
constexpr ModeSet kDataAlterableModes = kDataModes & kAlterableModes;
constexpr ModeSet kMemoryAlterableModes = kMemoryModes & kAlterableModes;

// An address register has no byte to read.
template <Size S>
constexpr ModeSet kSourceModes = S == kByte ? kDataModes : kAllModes;

constexpr int word_access_cycles(Mode mode) {
    switch (mode) {
        case kDataRegister:
        case kAddressRegister: return 0;
        case kPreDecrement:
        case kPush: return 6;
        case kDisplaced:
        case kAbsoluteWord:
        case kPcDisplaced: return 8;
        case kIndexed:
        case kPcIndexed: return 10;
        case kAbsoluteLong: return 12;
        default: return 4;
    }
}

// The time to form an operand's address and reach it.
template <Size S, Mode M>
constexpr int kEaCycles = word_access_cycles(M) + (S == kLong && !contains(kRegisterModes, M) ? 4 : 0);

// MOVE and MOVEM hide a destination's decrement behind other work.
template <Size S, Mode M>
constexpr int kStoreCycles = kEaCycles<S, contains(kDecrementModes, M) ? kIndirect : M>;

// An instruction that changes its operand in place. Those on a long in a data register differ.
template <Size S, Mode M, int LongRegisterCycles = 8>
constexpr int kModifyCycles = M == kDataRegister ? (S == kLong ? LongRegisterCycles : 4)
                                                 : (S == kLong ? 12 : 8) + kEaCycles<S, M>;

// A long operation into a register overlaps 2 of its cycles with a read from memory.
template <Mode M>
constexpr int kLongIntoRegisterCycles = (contains(kMemoryModes, M) ? 6 : 8) + kEaCycles<kLong, M>;

}  // namespace m68k
