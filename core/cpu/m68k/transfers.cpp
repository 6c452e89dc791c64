// The moves that leave the flags alone: MOVEM, MOVEP, EXG, LEA, PEA, LINK and UNLK.
#include <bit>

#include "core/cpu/m68k/dispatch.h"
#include "core/cpu/m68k/operand.h"

namespace m68k {
namespace {

// Calls `visit` with the number of each set bit, from the lowest up.
template <typename Visit>
inline void for_each_bit(uint32_t mask, Visit visit) {
    // Each step clears the lowest set bit, so a mask of 0x0006 visits 1 and then 2. An empty mask
    // visits nothing.
    for (; mask != 0; mask &= mask - 1) visit(std::countr_zero(mask));
}

// MOVEM steps its base register only when it is done.
template <Mode M>
inline uint32_t block_address() {
    // Control modes get their address, and consume their extension words, just once. For the
    // stepping modes effective_address would move the register by a single operand, so the
    // register is read as it stands.
    if constexpr (contains(kControlModes, M)) {
        return effective_address<kWord, M>();
    } else {
        return base_register<M>();
    }
}

constexpr int block_cycles(uint32_t bytes) { return static_cast<int>(bytes * 2); }

template <Size S, Mode M>
[[gnu::flatten]] void load_multiple() {
    // The register mask comes before the address's extension words in the instruction stream, so
    // it must be fetched first.
    const uint32_t mask = fetch_word();
    const uint32_t start = block_address<M>();
    uint32_t address = start;
    for_each_bit(mask, [&](unsigned number) {
        // A word load fills the whole register with its sign extended, in data registers too.
        any_register(number) = sign_extend<S>(read_memory<S>(address));
        address += kBytes<S>;
    });
    // This comes after the loads, so a base register that is also in the list ends up with the
    // final address and not the loaded value.
    if constexpr (contains(kIncrementModes, M)) base_register<M>() = address;
    // The transfer costs 4 cycles a word: three longs through (A0)+ take 8 + 4 + 24 = 36.
    finish(8 + kEaCycles<kWord, M> + block_cycles(address - start));
}

template <Size S, Mode M>
[[gnu::flatten]] void store_multiple() {
    const uint32_t mask = fetch_word();
    const uint32_t start = block_address<M>();
    uint32_t address = start;
    if constexpr (contains(kDecrementModes, M)) {
        // Here the mask runs backwards, with bit 0 for A7 and bit 15 for D0. Storing A7 first at
        // the highest address leaves the block in the same order as the other modes do, lowest
        // register lowest.
        for_each_bit(mask, [&](unsigned number) {
            address -= kBytes<S>;
            write_downwards<S>(address, any_register(kLastRegister - number));
        });
        // The base is written back last, so if it is in the list, its starting value is what gets
        // stored.
        base_register<M>() = address;
        finish(4 + kStoreCycles<kWord, M> + block_cycles(start - address));
    } else {
        for_each_bit(mask, [&](unsigned number) {
            write_memory<S>(address, any_register(number));
            address += kBytes<S>;
        });
        finish(4 + kStoreCycles<kWord, M> + block_cycles(address - start));
    }
}

// MOVEP reaches a device on one half of the bus: every other byte, the most significant first.
template <Size S>
[[gnu::flatten]] void load_peripheral() {
    const uint32_t address = effective_address<S, kDisplaced>();
    uint32_t value = 0;
    for (uint32_t i = 0; i < kBytes<S>; ++i) {
        // What a read returns above its low byte means nothing, so it is masked off before it can
        // spoil the bytes already gathered.
        value = value << 8 | (read_memory<kByte>(address + 2 * i) & kMask<kByte>);
    }
    // The word form replaces only the low half of the register.
    RegisterOperand<S>().write(value);
    finish(S == kLong ? 24 : 16);
}

template <Size S>
[[gnu::flatten]] void store_peripheral() {
    const uint32_t address = effective_address<S, kDisplaced>();
    const uint32_t value = RegisterOperand<S>().read();
    for (uint32_t i = 0; i < kBytes<S>; ++i) {
        // A long is shifted by 24, 16, 8 and 0 in turn, to addresses 2 apart; write_memory drops
        // the bits above each byte.
        write_memory<kByte>(address + 2 * i, value >> 8 * (kBytes<S> - 1 - i));
    }
    finish(S == kLong ? 24 : 16);
}

// The registers are passed as accessor functions, so one body swaps all 32 bits of any pairing of
// Dn and An.
template <uint32_t& First(), uint32_t& Second()>
[[gnu::flatten]] void exchange() {
    std::swap(First(), Second());
    finish(6);
}

template <Mode M>
constexpr int kAddressCycles = M == kIndexed || M == kPcIndexed ? 12 : kEaCycles<kWord, M>;

template <Mode M>
[[gnu::flatten]] void load_address() {
    const uint32_t address = effective_address<kLong, M>();
    address_register<kHighField>() = address;
    finish(kAddressCycles<M>);
}

template <Mode M>
[[gnu::flatten]] void push_address() {
    // The address is worked out before push lowers the stack pointer, so PEA (A7) stores the old
    // A7.
    push<kLong>(effective_address<kLong, M>());
    finish(8 + kAddressCycles<M>);
}

[[gnu::flatten]] void link() {
    // With A7 at 0x1000 and a displacement of -8, the old An is saved at 0x0ffc, An becomes 0x0ffc
    // and A7 ends at 0x0ff4.
    push<kLong>(address_register<kLowField>());
    address_register<kLowField>() = stack_pointer();
    stack_pointer() += fetch_signed_word();
    finish(16);
}

// LINK A7 saves the pointer as already lowered.
[[gnu::flatten]] void link_stack_pointer() {
    const uint32_t frame = effective_address<kLong, kPush>();
    write_downwards<kLong>(frame, frame);
    stack_pointer() += fetch_signed_word();
    finish(16);
}

[[gnu::flatten]] void unlink() {
    const uint32_t frame = address_register<kLowField>();
    // A7 is set before the saved register is loaded, so in UNLK A7 the loaded value replaces frame
    // + 4.
    stack_pointer() = frame + 4;
    const uint32_t outer_frame = read_memory<kLong>(frame);
    address_register<kLowField>() = outer_frame;
    finish(12);
}

template <Size S>
void install_size() {
    constexpr Pattern kSize = S == kLong ? 0x0040 : 0;
    install_modes<(kControlModes & kAlterableModes) | kDecrementModes>(
        0x4880 | kSize, [](auto mode) { return &store_multiple<S, mode>; });
    install_modes<kControlModes | kIncrementModes>(0x4c80 | kSize,
                                                   [](auto mode) { return &load_multiple<S, mode>; });
    install(0x0108 | kSize | kAnyHigh | kAnyLow, load_peripheral<S>);
    install(0x0188 | kSize | kAnyHigh | kAnyLow, store_peripheral<S>);
}

}  // namespace

void install_transfers() {
    install_size<kWord>();
    install_size<kLong>();
    install(0xc140 | kAnyHigh | kAnyLow, exchange<data_register<kHighField>, data_register<kLowField>>);
    install(0xc148 | kAnyHigh | kAnyLow, exchange<address_register<kHighField>, address_register<kLowField>>);
    install(0xc188 | kAnyHigh | kAnyLow, exchange<data_register<kHighField>, address_register<kLowField>>);
    install_modes<kControlModes>(0x41c0 | kAnyHigh, [](auto mode) { return &load_address<mode>; });
    install_modes<kControlModes>(0x4840, [](auto mode) { return &push_address<mode>; });
    install(0x4e50 | kAnyLow, link);
    // This opcode also fits the pattern above, with 7 in its register field. It needs its own
    // handler because link() would store A7 as it was before the push.
    install(0x4e57, link_stack_pointer);
    install(0x4e58 | kAnyLow, unlink);
}

}  // namespace m68k
