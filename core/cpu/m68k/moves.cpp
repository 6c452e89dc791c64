// MOVE, MOVEA and MOVEQ.
#include "core/cpu/m68k/dispatch.h"
#include "core/cpu/m68k/flags.h"
#include "core/cpu/m68k/operand.h"

namespace m68k {
namespace {

template <Size S, Mode From, Mode To>
[[gnu::flatten]] void move() {
    // Building the source operand first consumes its extension words and steps its register before
    // the destination is touched, so in MOVE.W (A0)+,(A0) the write lands 2 bytes above the read.
    const uint32_t value = Operand<S, From>().read();
    if constexpr (To == kAddressRegister) {
        // MOVEA fills all 32 bits, even from a word, and leaves the flags as they were.
        address_register<kHighField>() = sign_extend<S>(value);
    } else if constexpr (contains(kDecrementModes, To)) {
        set_logic_flags<S>(value);
        write_downwards<S>(effective_address<S, To, kHighField>(), value);
    } else {
        set_logic_flags<S>(value);
        Operand<S, To, kHighField>().write(value);
    }
    finish(4 + kEaCycles<S, From> + kStoreCycles<S, To>);
}

[[gnu::flatten]] void move_quick() {
    // The opcode itself is the last word fetched here, and its low byte is the operand: 0x70ff
    // loads 0xffffffff.
    const uint32_t value = last_fetched_byte();
    data_register<kHighField>() = value;
    set_logic_flags<kLong>(value);
    finish(4);
}

template <Size S, Mode To>
void install_destination(Pattern line) {
    install_modes<kSourceModes<S>>(line | mode_number(To) << 6 | register_field(To, kHighField),
                                   [](auto from) { return &move<S, from, To>; });
}

template <Size S>
void install_size(Pattern line) {
    // For bytes the set lacks An, so no MOVEA.B is installed.
    for_each_mode<kSourceModes<S> & kAlterableModes>([&](auto to) { install_destination<S, to>(line); });
}

}  // namespace

void install_moves() {
    install_size<kByte>(0x1000);
    install_size<kWord>(0x3000);
    install_size<kLong>(0x2000);
    install(Pattern(0x7000, 0xff) | kAnyHigh, move_quick);
}

}  // namespace m68k
