/*
 * Fills the table that gives each of the 65,536 opcode words its handler. M68kInit first hands
 * every word to illegal_instruction and then lets the families overwrite their own, so that step
 * must stay first. M68kTableBuilt is set last and makes later calls return at once.
 */
#include "core/cpu/m68k/dispatch.h"

M68kHandler M68kJumpTable[0x10000];
int M68kTableBuilt;

namespace m68k {

// With free = 0x0e00, subset runs 0, 0x200, 0x400 and so on to 0xe00, then wraps to 0 and ends the
// loop. With no free bits, one word is installed.
void install(Pattern pattern, M68kHandler handler) {
    uint32_t subset = 0;
    do {
        M68kJumpTable[pattern.bits | subset] = handler;
        subset = (subset - pattern.free) & pattern.free;  // counts through the free bits alone
    } while (subset != 0);
}

}  // namespace m68k

void M68kInit() {
    if (M68kTableBuilt) return;
    m68k::install({0, 0xffff}, m68k::illegal_instruction);
    m68k::install_arithmetic();
    m68k::install_bit_operations();
    m68k::install_decimal();
    m68k::install_flow();
    m68k::install_logic();
    m68k::install_moves();
    m68k::install_multiply_divide();
    m68k::install_shifts();
    m68k::install_system();
    m68k::install_transfers();
    M68kTableBuilt = 1;
}
