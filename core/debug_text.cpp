/*
 * Builds a plain-text report on the VDP modes, save RAM and processors in one static buffer.
 * VexaDebugStatus empties the buffer, and each helper then adds to its end, so the order of the
 * calls is the order of the text. The returned pointer is to that buffer, and the next call
 * overwrites it.
 */
#include "core/debug_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/save_ram.h"
#include "core/video/registers.h"
#include "core/z80_host.h"

char VexaDebugText[1024];

namespace {

// Finds the end by its terminating zero and passes vsnprintf just the space left, so text that
// does not fit is cut short and still terminated. The attribute has the compiler check the values
// against the format.
[[gnu::format(printf, 1, 2)]] void append(const char* format, ...) {
    const size_t used = std::strlen(VexaDebugText);
    va_list values;
    va_start(values, format);
    std::vsnprintf(VexaDebugText + used, sizeof VexaDebugText - used, format, values);
    va_end(values);
}

int bit(uint8_t value, int number) { return value >> number & 1; }

void append_vdp_modes() {
    const uint8_t mode1 = Vexa.video.reg[kRegMode1];
    append("mode set 1: %02x\n", mode1);
    // The question mark is literal text in the place of bit 3, whose value is not printed.
    append("display_disable: %i, M3: %i, palette: %i, ?, hints: %i\n", bit(mode1, 0), bit(mode1, 1),
           bit(mode1, 2), bit(mode1, 4));

    const uint8_t mode2 = Vexa.video.reg[kRegMode2];
    append("mode set 2: %02x\n", mode2);
    append("SMS/gen: %i, pal: %i, dma: %i, vints: %i, disp: %i, TMS: %i\n", bit(mode2, 2), bit(mode2, 3),
           bit(mode2, 4), bit(mode2, 5), bit(mode2, 6), bit(mode2, 7));

    const uint8_t mode3 = Vexa.video.reg[kRegMode3];
    append("mode set 3: %02x\n", mode3);
    append("LSCR: %i, HSCR: %i, 2cell vscroll: %i, IE2: %i\n", bit(mode3, 0), bit(mode3, 1), bit(mode3, 2),
           bit(mode3, 3));

    const uint8_t mode4 = Vexa.video.reg[kRegMode4];
    append("mode set 4: %02x\n", mode4);
    // Bits 2 and 1 print side by side as two digits: 0x86 gives interlace 11 and 40 cells.
    append("interlace: %i%i, cells: %i, shadow: %i\n", bit(mode4, 2), bit(mode4, 1), bit(mode4, 7) ? 40 : 32,
           bit(mode4, 3));

    const uint8_t plane_size = Vexa.video.reg[kRegPlaneSize];
    // These are the raw two-bit codes, not sizes in cells: 0x11 prints w 1 and h 1. With no
    // newline, the SRAM text follows on the same line.
    append("scroll size: w: %i, h: %i  ", plane_size & 3, plane_size >> 4 & 3);
}

void append_save_ram() {
    const uint8_t control = Vexa.m.sramReg;
    append("SRAM: %i; eeprom: %i (%i)\n", (control & kSramDetected) != 0, (control & kSramEeprom) != 0,
           VexaSaveRam.eepromType);
    append("sram range: %06x-%06x, reg: %02x\n", VexaSaveRam.start, VexaSaveRam.end, control);
}

void append_cpus() {
    const uint8_t pending = Vexa.video.pendingInts;
    append("pend int: v:%i, h:%i, vdp status: %04x\n", (pending & kPendingVint) != 0,
           (pending & kPendingHint) != 0, Vexa.video.status);
    append("M68k: PC: %06x, cycles: %u, irql: %i\n", M68kGetPc(&VexaCpu), VexaCpuCyclesTotal + frame_clock(),
           VexaCpu.irql);
    append("z80Run: %i, pal: %i, frame#: %i\n", Vexa.m.z80Run, Vexa.m.pal, static_cast<int>(Vexa.m.frame));
}

void VexaZ80DebugText() {
    append("Z80 state: PC: %04x SP: %04x\n", Z80CoreGetReg(&VexaZ80Context, kZ80RegPc),
           Z80CoreGetReg(&VexaZ80Context, kZ80RegSp));
}

}  // namespace

char* VexaDebugStatus() {
    // Needed before the first append, which would otherwise continue after the previous report.
    VexaDebugText[0] = '\0';
    append_vdp_modes();
    append_save_ram();
    append_cpus();
    VexaZ80DebugText();
    return VexaDebugText;
}
