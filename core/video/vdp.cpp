/*
 * Answers the 68000's reads and writes of the VDP's data, control and counter ports. Words on the
 * control port set a register or, in pairs, make a command that fixes the access type and address
 * and may start a DMA transfer. Each word through the data port then goes to or from VRAM, colour
 * RAM or VSRAM and moves that address on. The state lives in Vexa.video, and interrupts and FIFO
 * stalls reach the 68000 as changes to its cycle counts.
 */
#include "core/video/vdp.h"

#include <algorithm>

#include "core/clock.h"
#include "core/log.h"
#include "core/video/counters.h"
#include "core/video/dma.h"
#include "core/video/registers.h"
#include "core/video/renderer.h"

namespace {

// Bits 1-0 of an address play no part: offsets 4 and 6 both reach the control port.
constexpr uint32_t kPortBits = 0x1c;
constexpr uint32_t kPortData = 0x00;
constexpr uint32_t kPortControl = 0x04;  // the status, when read
constexpr uint32_t kPortCounter = 0x08;

constexpr uint16_t kControlKindBits = 0xc000;
constexpr uint16_t kControlRegisterWrite = 0x8000;

constexpr int kHblankCycles = 88;
constexpr int kInterruptDelayCycles = 24;
constexpr int kFifoDepth = 4;
constexpr int kFifoStallCycles = 32;

video_state& vdp = Vexa.video;

// The cycles that the 68000 gives up here move to its next run.
void end_run_after(int cycles) {
    if (cpus_interleaved()) {
        VexaCpuCyclesDone = VexaCpuCyclesTarget - cycles;
        return;
    }
    // Must come before cycles_left is overwritten. With 100 cycles left and 24 to keep, the done
    // count drops by 76, though never below 0.
    VexaCpuCyclesDone = std::clamp(VexaCpuCyclesDone - (VexaCpu.cycles_left - cycles), 0, kLongestStall);
    VexaCpu.cycles_left = cycles;
}

// The vertical interrupt wins when both are pending and enabled. Raising a level also cuts the run
// short, so that the 68000 can respond soon.
void update_interrupt_level() {
    if (M68kIrqPending()) return;

    if (vdp_vint_enabled() && (vdp.pendingInts & kPendingVint)) {
        VexaCpu.irql = kVintLevel;
    } else if (vdp_hint_enabled() && (vdp.pendingInts & kPendingHint)) {
        VexaCpu.irql = kHintLevel;
    } else {
        VexaCpu.irql = 0;
        return;
    }
    end_run_after(kInterruptDelayCycles);
}

[[gnu::noinline]] void write_register(unsigned number, uint8_t value) {
    // Stored first, because the calls below read the new value back from vdp.reg.
    vdp.reg[number] = value;
    // Until a new command sets the type, store_word moves the address on but stores nothing.
    vdp.type = kAccessVramRead;
    switch (number) {
        case kRegMode1:
        case kRegMode2: update_interrupt_level(); break;
        case kRegSprites: LineSpriteTableMoved(); break;
        case kRegMode4:
            Vexa.m.paletteDirty = kPaletteStale;
            // The width decides whether the table address keeps its lowest bit: 0x7f gives 0xfc00
            // when wide, 0xfe00 when not.
            LineSpriteTableMayHaveMoved();
            break;
        default: break;
    }
}

bool dma_requested() { return (vdp.command & kCommandDma) && (vdp.reg[kRegMode2] & kMode2DmaEnable); }
uint8_t dma_mode() { return vdp.reg[kRegDmaSourceHigh] & kDmaModeBits; }

int dma_length() {
    const int length = vdp_register_pair(kRegDmaLengthLow);
    return length ? length : 0xffff;
}

// The first word holds the low two bits of the access type and the low 14 of the address; the second
// holds the rest of both.
void complete_command() {
    const uint16_t first = vdp.command >> 16;
    const uint16_t second = vdp.command;
    // The words 0x4000 and 0x0003 give type 1, a VRAM write, at address 0xc000.
    vdp.type = (second >> 2 & 0x0c) | first >> 14;
    vdp.addr = second << 14 | (first & 0x3fff);
    vdp.pending = 0;

    if (!dma_requested()) return;
    switch (dma_mode()) {
        case kDmaModeFill: break;  // waits for its value on the data port
        case kDmaModeCopy: dma_copy(dma_length()); break;
        default: DmaSlow(dma_length()); break;
    }
}

void write_control(uint16_t value) {
    // Tested first, since a second word may have any top bits, even those of a register write.
    if (vdp.pending) {
        vdp.command = (vdp.command & 0xffff0000) | value;
        complete_command();
    } else if ((value & kControlKindBits) == kControlRegisterWrite) {
        write_register((value >> 8) % sizeof vdp.reg, value & 0xff);
    } else {
        vdp.command = uint32_t{value} << 16 | (vdp.command & 0xffff);
        vdp.pending = 1;
    }
}

// While the VDP draws it has few slots for writes, and a full FIFO holds the 68000 up.
void queue_write() {
    // Counting from 0, the fourth write sets the full flag and the fifth is the first to cost 32
    // cycles.
    ++vdp.fifoCount;
    vdp.status &= ~kStatusFifoEmpty;
    if (vdp.fifoCount >= kFifoDepth) vdp.status |= kStatusFifoFull;
    if (vdp.fifoCount > kFifoDepth) {
        VexaCpuCyclesDone += kFifoStallCycles;
        if (VexaCpuCyclesDone >= VexaCpuCyclesTarget) end_run_after(0);
    }
}

// Returns the address of this access.
uint16_t advance_address() {
    const uint16_t address = vdp.addr;
    vdp.addr += vdp.reg[kRegIncrement];
    return address;
}

// Wraps at the table's 128 bytes and drops the odd bit: address 0x82 gives entry 1.
uint16_t& table_entry(uint16_t (&table)[64], uint16_t address) { return table[address % sizeof table >> 1]; }

[[gnu::always_inline]] inline void store_word(uint16_t value) {
    const uint16_t address = advance_address();
    if (vdp.type == kAccessVramWrite) [[likely]] {
        store_vram_word<OddAddress::kSwapsBytes>(address, value);
        note_vram_word_written(address);
    } else if (vdp.type == kAccessCramWrite) {
        table_entry(Vexa.cram, address) = value;
        Vexa.m.paletteDirty = kPaletteWritten;
    } else if (vdp.type == kAccessVsramWrite) {
        table_entry(Vexa.vsram, address) = value;
    }
}

// This and write_data_with_command are kept out of line, off the path of the commonest write.
[[gnu::noinline]] void store_outside_vblank(uint16_t value) {
    if (vdp_display_enabled() && Vexa.m.scanline >= 0 && !(VexaOptions & kOptionNoVdpFifo)) queue_write();
    store_word(value);
}

[[gnu::always_inline]] inline void store_data(uint16_t value) {
    if (vdp.status & kStatusVblank) {
        store_word(value);
    } else {
        store_outside_vblank(value);
    }
}

[[gnu::noinline]] void write_data_with_command(uint16_t value) {
    // Data after only the first command word completes it with the low half left from the command
    // before.
    if (vdp.pending) complete_command();

    if (dma_requested() && dma_mode() == kDmaModeFill) {
        dma_fill(value, dma_length());
    } else {
        store_data(value);
    }
}

void write_data(uint16_t value) {
    if (vdp.pending || (vdp.command & kCommandDma)) [[unlikely]] {
        write_data_with_command(value);
    } else {
        store_data(value);
    }
}

uint16_t read_data() {
    // The address moves on even if the type turns out to be bad.
    const uint16_t address = advance_address();
    switch (vdp.type) {
        case kAccessVramRead: return Vexa.vram[address >> 1];
        case kAccessVsramRead: return table_entry(Vexa.vsram, address);
        case kAccessCramRead: return table_entry(Vexa.cram, address);
        default: CORE_LOG("VDP read with bad type %i\n", vdp.type); return 0;
    }
}

uint16_t read_status() {
    // The flags added below go only into this copy, which also keeps the FIFO full flag that is
    // cleared afterwards.
    uint32_t status = vdp.status;
    // The fast renderer cannot see collisions, and games that wait for one must not hang.
    if (VexaOptions & kOptionFastRenderer) status |= kStatusSpriteCollision;
    if (!vdp_display_enabled()) status |= kStatusVblank;
    if (cycles_left_in_slice() < kHblankCycles) status |= kStatusHblank;
    if (vdp.pendingInts & kPendingVint) status |= kStatusVintHappened;

    vdp.status &= ~kStatusFifoFull;
    // Drops a half-written command, so the next control word counts as a first one.
    vdp.pending = 0;
    return static_cast<uint16_t>(status);
}

}  // namespace

uint16_t VexaVdpRead(uint32_t address) {
    switch (address & kPortBits) {
        case kPortData: return read_data();
        case kPortControl: return read_status();
        case kPortCounter: return read_hv_counter();
        default: return 0;
    }
}

void VexaVdpWrite(uint32_t address, uint16_t value) {
    const uint32_t port = address & kPortBits;
    if (port == kPortData) {
        write_data(value);
    } else if (port == kPortControl) {
        write_control(value);
    }
}
