/*
 * Owns the Z80 core's state and ties it to the machine. VexaZ80Init hooks up memory and port
 * callbacks, VexaZ80Reset sets the starting registers, and the block functions copy the registers
 * to and from a savestate.
 */
#include "core/z80_host.h"

#include "core/log.h"
#include "core/machine.h"
#include "core/z80_bus.h"

z80_core_state VexaZ80Context;

namespace {

constexpr uint32_t kSaveBlockTag = 0x7a43;

}  // namespace

void VexaZ80Init() {
    Z80CoreInit(&VexaZ80Context);
    Z80CoreMapFetch(&VexaZ80Context, 0x0000, 0x1fff, Vexa.zram);
    // The same RAM again, so that fetches see the mirror that VexaZ80Read8 makes with its mask.
    Z80CoreMapFetch(&VexaZ80Context, 0x2000, 0x3fff, Vexa.zram);
    Z80CoreSetReadCallback(&VexaZ80Context, VexaZ80Read8);
    Z80CoreSetWriteCallback(&VexaZ80Context, VexaZ80Write8);
    Z80CoreSetInCallback(&VexaZ80Context, VexaZ80PortRead);
    Z80CoreSetOutCallback(&VexaZ80Context, VexaZ80PortWrite);
}

void VexaZ80Reset() {
    Z80CoreReset(&VexaZ80Context);
    Z80CoreSetReg(&VexaZ80Context, kZ80RegIx, 0xffff);
    Z80CoreSetReg(&VexaZ80Context, kZ80RegIy, 0xffff);
    // One past the RAM's end: a push decrements first, so the first one fills the last two bytes.
    Z80CoreSetReg(&VexaZ80Context, kZ80RegSp, sizeof Vexa.zram);
    Vexa.m.zramRepeat = 0;
}

uint8_t VexaZ80PortRead(uint16_t port) {
    CORE_LOG("Z80 port %04x read\n", port);
    return 0xff;
}

void VexaZ80PortWrite(uint16_t port, uint8_t value) { CORE_LOG("Z80 port %04x write %02x\n", port, value); }

void VexaZ80SaveBlock(z80_save_block* block) {
    block->tag = kSaveBlockTag;
    block->pc = Z80CoreGetReg(&VexaZ80Context, kZ80RegPc);
    block->registers = VexaZ80Context;
}

void VexaZ80LoadBlock(const z80_save_block* block) {
    if (block->tag == kSaveBlockTag) {
        Z80CoreLoadImage(&VexaZ80Context, block->registers);
        // Set after the image, so that the block's own pc has the last word.
        Z80CoreSetReg(&VexaZ80Context, kZ80RegPc, block->pc);
    } else {
        VexaZ80Reset();
        interrupt_z80();
    }
}
