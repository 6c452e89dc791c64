/*
 * Gives the main and the sub CPU their separate views of one set of registers, and turns some
 * accesses into actions. Plain values live in s68k_regs, while other offsets lead to the drive,
 * the CDC, the graphics unit or the memory mode. Sub CPU reads of the mailbox and the memory mode
 * pass through VexaCdPollRead(), and the main CPU's mailbox writes wake a sub CPU parked on them.
 * step_timers() moves the stopwatch and the timer on by one scan line.
 */
#include "core/cd/gate_array.h"

#include <bit>

#include "core/cd/controller.h"
#include "core/cd/drive.h"
#include "core/cd/graphics.h"
#include "core/cd/poll_detector.h"
#include "core/cd/sub_cpu.h"
#include "core/cd/word_ram.h"
#include "core/console_bus.h"

namespace {

// Where the main CPU has other registers than the sub CPU.
constexpr uint32_t kMainIrqRequest = 0x00;
constexpr uint32_t kMainSubControl = 0x01;
constexpr uint32_t kMainHintVector = 0x06;

constexpr uint8_t kRequestIrq = 0x01;
constexpr uint16_t kIrqAccepted = 0x8000;
constexpr uint16_t kPeripheralsReady = 0x0001;
constexpr uint8_t kFaderBusy = 0x80;

// Ticks of 30.72 microseconds per scan line, 16.16.
constexpr uint32_t kTicksPerLineNtsc = 135708;
constexpr uint32_t kTicksPerLinePal = 136752;
constexpr uint32_t kTimerMask = 0xffffff;

// `end` is left out. An offset below `first` wraps to a huge unsigned number, so a single
// comparison covers both sides.
constexpr bool in_range(uint32_t offset, uint32_t first, uint32_t end) {
    return offset - first < end - first;
}
constexpr bool is_mailbox(uint32_t offset) { return in_range(offset, kGateMainFlags, kGateMailboxEnd); }
constexpr bool is_graphics(uint32_t offset) { return in_range(offset, kGateGraphics, kGateGraphicsEnd); }

// The registers left out belong to the main CPU or are filled in by the drive; sub CPU writes to
// them are dropped.
constexpr bool sub_cpu_may_store(uint32_t offset) {
    return offset != kGateWriteProtect && offset != kGateDriveMute &&
           !in_range(offset, kGateCommands, kGateReplies) &&
           !in_range(offset, kGateDriveStatus, kGateDriveCommand);
}

uint16_t stopwatch_reading() { return mcd().m.stopwatch >> 16; }

// The value is stored before the wake, so that the sub CPU finds it when it looks again.
void post_to_sub_cpu(uint32_t offset, uint8_t value) {
    gate_byte(offset) = value;
    wake_sub_cpu_parked_on(offset);
}

// Four of the sixteen font bits, each widened to a pixel of the foreground or the background colour.
uint16_t font_pixels(uint32_t offset) {
    // The first pixel word takes the top four bits: offset 0x50 shifts by 12, 0x52 by 8, and 0x56
    // not at all.
    const uint32_t bits = gate_word(kGateFontBits) >> (12 - 2 * (offset - kGateFontPixels));
    const uint8_t colours = gate_byte(kGateFontColours);
    uint16_t pixels = 0;
    // A set bit takes the high nibble of the colours: bits 1010 with colours 0x21 give 0x2121.
    for (int i = 0; i < 4; ++i) pixels |= (bits >> i & 1 ? colours >> 4 : colours & 0xf) << 4 * i;
    return pixels;
}

void write_irq_mask(uint8_t value) {
    const bool enables_drive = (value >> kIrqDrive & 1) && !sub_irq_enabled(kIrqDrive);
    if (enables_drive && (gate_byte(kGateDriveHandshake) & kHandshakeRequest)) VexaCddExport();
    gate_byte(kGateIrqMask) = value;
}

// Acts when the request bit rises, so the old value is compared before it is replaced. The store
// must precede the export, which clears that bit again; the other way round it would stay set and
// hide the next request.
void write_handshake(uint8_t value) {
    const bool requests = value & ~gate_byte(kGateDriveHandshake) & kHandshakeRequest;
    gate_byte(kGateDriveHandshake) = value & (kHandshakeProgress | kHandshakeRequest);
    if (requests) VexaCddExport();
}

}  // namespace

uint16_t VexaCdMainGateRead(uint32_t offset) {
    switch (offset) {
        case kMainIrqRequest: return (sub_irq_enabled(kIrqMainCpu) ? kIrqAccepted : 0) | mcd().m.s68k_ctl;
        case kGateWriteProtect: return gate_byte(kGateWriteProtect) << 8 | main_read_memory_mode();
        case kGateCdcMode: return gate_byte(kGateCdcMode) << 8;
        case kMainHintVector: return bus_word(mcd().bios, kHintVectorLow);
        case kGateHostData: return VexaCdcHostData(0);
        case kGateStopwatch: return stopwatch_reading();
        default: return is_mailbox(offset) ? gate_word(offset) : 0;
    }
}

void VexaCdMainGateWrite(uint32_t offset, uint8_t value) {
    switch (offset) {
        case kMainIrqRequest:
            if (value & kRequestIrq) request_sub_irq(kIrqMainCpu);
            break;
        case kMainSubControl: control_sub_cpu(value); break;
        case kGateWriteProtect: gate_byte(kGateWriteProtect) = value; break;
        case kGateMemoryMode: main_write_memory_mode(value); break;
        case kMainHintVector:
        case kMainHintVector + 1: bus_byte(mcd().bios, kHintVectorLow + offset % 2) = value; break;
        case kGateMainFlags: post_to_sub_cpu(kGateMainFlags, value); break;
        // A write to the other CPU's flags lands on one's own, moved over by a bit.
        case kGateSubFlags: post_to_sub_cpu(kGateMainFlags, std::rotl(value, 1)); break;
        default:
            if (in_range(offset, kGateCommands, kGateReplies)) post_to_sub_cpu(offset, value);
    }
}

uint32_t VexaCdSubGateRead8(uint32_t offset) {
    if (is_mailbox(offset)) return VexaCdPollRead(offset, gate_byte(offset));
    // A byte read has all the effects of the word read: 0x06 and 0x07 both call VexaCdcRead().
    return byte_of_word(VexaCdSubGateRead16(offset & ~1), offset);
}

uint32_t VexaCdSubGateRead16(uint32_t offset) {
    if (is_mailbox(offset)) return VexaCdPollRead(offset, gate_word(offset));
    switch (offset) {
        case kGateLeds: return cd_leds() << 8 | kPeripheralsReady;
        case kGateWriteProtect:
            return VexaCdPollRead(offset, gate_byte(offset) << 8 | sub_read_memory_mode());
        case kGateCdcData - 1: return VexaCdcRead();
        case kGateHostData: return VexaCdcHostData(1);
        case kGateStopwatch: return stopwatch_reading();
        case kGateTimer - 1: return gate_byte(kGateTimer);
        // The stored volume is not read back, and the busy flag reads as clear.
        case kGateFader: return 0;
        default:
            if (in_range(offset, kGateFontPixels, kGateGraphics)) return font_pixels(offset);
            return is_graphics(offset) ? VexaGfxRead(offset) : gate_word(offset);
    }
}

void VexaCdSubGateWrite8(uint32_t offset, uint8_t value) {
    uint8_t& stored = gate_byte(offset);
    switch (offset) {
        case kGateMemoryMode: sub_write_memory_mode(value); break;
        case kGateCdcMode:
            // The two status flags survive the write; the sub CPU can change just the destination.
            stored = (stored & (kCdcTransferEnded | kCdcDataReady)) | (value & kCdcDestination);
            break;
        case kGateCdcData: VexaCdcWrite(value); break;
        case kGateStopwatch:
        case kGateStopwatch + 1: mcd().m.stopwatch = 0; break;
        // The mirror of the main CPU's case: 0x01 lands in the sub CPU's own flags as 0x80.
        case kGateMainFlags: gate_byte(kGateSubFlags) = std::rotr(value, 1); break;
        case kGateTimer:
            mcd().m.timer_count = value << 16;
            stored = value;
            break;
        case kGateIrqMask: write_irq_mask(value); break;
        case kGateFader: stored = value & ~kFaderBusy; break;
        case kGateDriveHandshake: write_handshake(value); break;
        case kGateDriveCommandSum:
            stored = value;
            // The checksum is the command's last byte, so writing it sets the command off; the
            // other digits must be in place by then.
            VexaCddCommand();
            break;
        default:
            if (is_graphics(offset)) {
                VexaGfxWrite(offset, in_both_halves(value));
            } else if (sub_cpu_may_store(offset)) {
                stored = value;
            }
    }
}

void VexaCdSubGateWrite16(uint32_t offset, uint16_t value) {
    // Graphics registers take the word whole, since a write to the last of them can start a job.
    if (is_graphics(offset)) {
        VexaGfxWrite(offset, value);
    } else {
        // The high byte goes first, so that a word written at 0x4a stores its digit before the
        // checksum starts the command.
        VexaCdSubGateWrite8(offset, value >> 8);
        VexaCdSubGateWrite8(offset + 1, value);
    }
}

void step_timers() {
    cd_misc_state& m = mcd().m;
    const uint32_t ticks = Vexa.m.pal ? kTicksPerLinePal : kTicksPerLineNtsc;
    m.stopwatch += ticks;

    // A period of zero stops the timer, but the stopwatch has already moved on.
    const uint32_t period = gate_byte(kGateTimer) << 16;
    if (period == 0) return;
    m.timer_count = static_cast<int32_t>(m.timer_count - ticks);
    if (m.timer_count >= 0) return;
    // The overshoot is carried into the next period: on NTSC a timer of 5 falls to 2.93, 0.86 and
    // -1.21, fires, and goes on from 3.79. With the interrupt masked nothing is added, and the
    // mask below turns -1.21 into 254.79.
    if (sub_irq_enabled(kIrqTimer)) {
        VexaSubCpuIrq(kIrqTimer);
        m.timer_count = static_cast<int32_t>(m.timer_count + period);
    }
    m.timer_count &= kTimerMask;
}
