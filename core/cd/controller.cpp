/*
 * Takes sectors in at one end of a ring buffer and hands them out at the other. VexaCdcSectorStep
 * stores a sector behind its header, moves the ring on and raises the decoder interrupt. The sub
 * CPU then reads the registers to find the block, sets an address and a count, and starts a
 * transfer. From there step_transfer copies a block per scan line to a memory, or a CPU fetches
 * words through VexaCdcHostData. Both ways draw on take_bytes, which ends the transfer when the
 * count runs out.
 */
#include "core/cd/controller.h"

#include <algorithm>
#include <cstring>

#include "core/bulk_work.h"
#include "core/cd/drive.h"
#include "core/cd/pcm.h"
#include "core/cd/positions.h"
#include "core/cd/read_ahead.h"
#include "core/cd/sub_cpu.h"
#include "core/cd/word_ram.h"
#include "core/copy.h"

namespace {

// Registers that hold two bytes have the low one first.
enum ReadRegister {
    kCommandIn = 0,
    kHostStatus = 1,
    kCountLeft = 2,
    kHeader = 4,
    kLastBlock = 8,
    kNextWrite = 10,
    kDecoderStatus = 12,
    kLastDecoderStatus = 15,
};

enum WriteRegister {
    kSubOut = 0,
    kHostControl = 1,
    kByteCount = 2,
    kReadAddress = 4,
    kStartTransfer = 6,
    kAcknowledgeTransfer = 7,
    kWriteAddress = 8,
    kControl0 = 10,
    kControl1 = 11,
    kBlockPointer = 12,
    kControl2 = 14,
    kReset = 15,
};

// host_status, which is active low.
constexpr uint32_t kNotTransferring = 0x08;
constexpr uint32_t kNoDecoderIrq = 0x20;
constexpr uint32_t kNoTransferIrq = 0x40;
constexpr uint32_t kAllQuiet = 0xff;

// host_control
constexpr uint32_t kOutputEnabled = 0x02;
constexpr uint32_t kDecoderIrqEnabled = 0x20;
constexpr uint32_t kTransferIrqEnabled = 0x40;

// ctrl[0]
constexpr uint8_t kCorrectErrors = 0x02;
constexpr uint8_t kStoreSectors = 0x04;
constexpr uint8_t kAutomaticForm = 0x10;
constexpr uint8_t kDecoderOn = 0x80;

// ctrl[1]
constexpr uint8_t kBlankHeader = 0x01;
constexpr uint8_t kSectorForm = 0x04;
constexpr uint8_t kSectorMode = 0x08;

constexpr uint8_t kChecksumGood = 0x80;  // dec_status[0]
constexpr uint8_t kCorrected = 0x20;     // dec_status[3]
constexpr uint8_t kStatusStale = 0x80;   // dec_status[3]

// The host status, header, block pointer and first three decoder statuses.
constexpr uint32_t kSectorRegisters = 0x73f2;

constexpr uint8_t kDataSectorMode = 1;
constexpr uint32_t kRingSize = 0x8000;
constexpr uint32_t kFirstWriteAddress = 0x1260;
// Reads wrap at 64 KB, twice the size of the ring that sectors are written in.
constexpr uint32_t kReadableSize = 0x10000;
constexpr int32_t kDmaBytesPerLine = 512;

int register_index() { return gate_byte(kGateCdcIndex) & 0xf; }
int transfer_destination() { return gate_byte(kGateCdcMode) & kCdcDestination; }

// An even index is the low byte and an odd one the high byte: of 0x1234, register 2 shows 0x34 and
// register 3 shows 0x12.
uint8_t get_half(uint32_t field, int index) { return field >> 8 * (index & 1); }

template <typename Field>
void set_half(Field& field, int index, uint8_t value) {
    // Relies on a little-endian host, where byte 0 is the low one, to agree with get_half. The
    // rest of the field keeps its value.
    reinterpret_cast<uint8_t*>(&field)[index & 1] = value;
}

// 59 becomes 0x59. Anything that two digits cannot hold shows as 0x99.
uint8_t to_bcd(uint8_t value) { return value < 100 ? (value / 10) << 4 | value % 10 : 0x99; }

// Clears the sector buffer along with the registers, which is why it counts as bulk work. The host
// status cannot stay at zero, since that would mean every condition is active. A transfer under
// way is dropped without an interrupt.
void reset_chip() {
    cdc_state& cdc = mcd().cdc;
    std::memset(&cdc, 0, sizeof cdc);
    count_bulk_work(sizeof cdc);
    cdc.host_status = kAllQuiet;
    cdc.header[3] = kDataSectorMode;
    cdc.write_addr = kFirstWriteAddress;
    cdc.dec_status[0] = kChecksumGood;
    mcd().scd.flags &= ~kTransferActive;
}

// Ignored while output is off. A running transfer is recorded twice, in the status that the
// program reads and in the drive flag that the emulator tests, and stop_transfer must undo both.
void start_transfer(cdc_state& cdc) {
    if (!(cdc.host_control & kOutputEnabled)) return;
    cdc.host_status &= ~kNotTransferring;
    mcd().scd.flags |= kTransferActive;
    gate_byte(kGateCdcMode) &= ~kCdcTransferEnded;
}

void stop_transfer(cdc_state& cdc) {
    cdc.host_status |= kNotTransferring;
    cdc.byte_count = 0;
    mcd().scd.flags &= ~kTransferActive;
}

// The end is always shown in the gate array's mode, but the interrupt is raised only if the
// program asked for it. Its status bit then stays low until the program writes to
// kAcknowledgeTransfer.
void finish_transfer(cdc_state& cdc) {
    stop_transfer(cdc);
    gate_byte(kGateCdcMode) = (gate_byte(kGateCdcMode) & ~kCdcDataReady) | kCdcTransferEnded;
    if (cdc.host_control & kTransferIrqEnabled) {
        cdc.host_status &= ~kNoTransferIrq;
        request_sub_irq(kIrqController);
    }
}

// Moves the transfer on by up to a DMA block, which the buffer has room for behind any read address.
const uint8_t* take_bytes(cdc_state& cdc, int32_t size) {
    const uint8_t* bytes = cdc.buffer + cdc.read_addr % kReadableSize;
    cdc.read_addr = (cdc.read_addr + size) % kReadableSize;
    // A count equal to the size, or below it, ends the transfer. Thus a count of 2047 lasts for
    // 1024 words: after 1023 of them 1 is left, and the next word finishes it.
    if (cdc.byte_count > size) {
        cdc.byte_count -= size;
    } else {
        finish_transfer(cdc);
    }
    return bytes;
}

// A block that passes the end of its memory goes on at the start.
void store_words(uint16_t* memory, uint32_t memory_size, uint32_t offset, const uint8_t* block,
                 uint32_t size) {
    // With 0x20000 bytes of memory, a block of 0x200 at 0x1ff00 puts 0x100 bytes at the end and
    // 0x100 at the start. Offsets and sizes are even, so halving them for the word copy loses
    // nothing.
    offset %= memory_size;
    const uint32_t fitting = std::min(size, memory_size - offset);
    VexaCopySwap16(memory + offset / 2, block, fitting / 2);
    VexaCopySwap16(memory, block + fitting, (size - fitting) / 2);
}

// The offset must lie inside the PCM RAM, or the subtraction would wrap. Samples are single bytes,
// so they are not swapped as words are.
void store_samples(uint32_t offset, const uint8_t* block, uint32_t size) {
    const uint32_t fitting = std::min(size, kPcmRamSize - offset);
    std::memcpy(mcd().pcm_ram + offset, block, fitting);
    std::memcpy(mcd().pcm_ram, block + fitting, size - fitting);
}

// Tested from the highest group down, so each test needs only its lower bound: index 13 is
// dec_status[1], and 5 is header[1].
uint8_t read_register(const cdc_state& cdc, int index) {
    if (index >= kDecoderStatus) return cdc.dec_status[index - kDecoderStatus];
    if (index >= kNextWrite) return get_half(cdc.write_addr, index);
    if (index >= kLastBlock) return get_half(cdc.block_ptr, index);
    if (index >= kHeader) return cdc.header[index - kHeader];
    if (index >= kCountLeft) return get_half(cdc.byte_count, index);
    return index == kHostStatus ? cdc.host_status : cdc.cmd_in;
}

// Reading the last decoder status always lifts the decoder interrupt. The status turns stale only
// if all the registers in the mask have been read since read_flags was last cleared.
void acknowledge_sector(cdc_state& cdc) {
    cdc.host_status |= kNoDecoderIrq;
    const bool all_read = (cdc.read_flags & kSectorRegisters) == kSectorRegisters;
    if (all_read && (cdc.ctrl[0] & kDecoderOn) && (cdc.host_control & kDecoderIrqEnabled)) {
        cdc.dec_status[3] = kStatusStale;
    }
}

// The two addresses move by the same step and so keep their distance. The drive's head moves with
// them.
void advance_ring(cdc_state& cdc) {
    cdc.write_addr = (cdc.write_addr + kRawSectorSize) % kRingSize;
    cdc.block_ptr = (cdc.block_ptr + kRawSectorSize) % kRingSize;
    advance_head(1);
}

void store_sector(cdc_state& cdc) {
    const int last_sector = mcd().toc.tracks[0].length - 1;
    // Must be worked out before advance_ring, which moves the head on. A head before the track
    // gives sector 0, and one past its end gives the last sector.
    const int sector = std::max(std::min(mcd().scd.lba, last_sector), 0);
    advance_ring(cdc);
    // The block pointer has already moved, so it marks the block now being filled. A block that
    // starts near the end of the ring runs on past it in one piece instead of being split.
    uint8_t* block = cdc.buffer + cdc.block_ptr;
    std::memcpy(block, cdc.header, sizeof cdc.header);
    VexaCdReadAheadRead(block + sizeof cdc.header, sector);
}

// With the automatic form bit set, only the mode bit is passed on to the status; without it the
// form bit goes too. Clearing read_flags starts a new round of register reads for
// acknowledge_sector.
void announce_sector(cdc_state& cdc) {
    cdc.dec_status[0] = kChecksumGood;
    cdc.dec_status[2] =
        cdc.ctrl[1] & (cdc.ctrl[0] & kAutomaticForm ? kSectorMode : kSectorMode | kSectorForm);
    cdc.dec_status[3] = cdc.ctrl[0] & kCorrectErrors ? kCorrected : 0;
    if (cdc.host_control & kDecoderIrqEnabled) {
        request_sub_irq(kIrqController);
        cdc.host_status &= ~kNoDecoderIrq;
        cdc.read_flags = 0;
    }
}

}  // namespace

// The first range stops just before the main CPU's flags, which stay as they are. The second
// includes the command checksum, hence the + 1.
void VexaCdcReset() {
    std::fill(&gate_byte(kGateDmaAddress), &gate_byte(kGateMainFlags), 0);
    std::fill(&gate_byte(kGateFader), &gate_byte(kGateDriveCommandSum + 1), 0);
    gate_byte(kGateDriveStatusSum) = 0xf;  // that of a status of zeros
    mcd().cdd = {};
    reset_chip();
}

uint8_t VexaCdcRead() {
    cdc_state& cdc = mcd().cdc;
    const int index = register_index();
    const uint8_t value = read_register(cdc, index);
    if (index == kLastDecoderStatus) {
        acknowledge_sector(cdc);
    } else {
        // The shift comes before the mask: reading the first header byte, index 4, adds 0x10,
        // while index 0 adds nothing.
        cdc.read_flags |= 1 << index & kSectorRegisters;
    }
    // The index stops at the last register, and a read stores it whole, dropping the upper bits.
    gate_byte(kGateCdcIndex) = std::min(index + 1, int{kLastDecoderStatus});
    return value;
}

void VexaCdcWrite(uint8_t value) {
    cdc_state& cdc = mcd().cdc;
    const int index = register_index();
    switch (index) {
        case kSubOut: cdc.sub_out = value; break;
        case kHostControl:
            cdc.host_control = value;
            // Switching output off abandons the transfer without marking it as ended and without
            // an interrupt.
            if (!(value & kOutputEnabled)) stop_transfer(cdc);
            break;
        case kByteCount:
        case kByteCount + 1: set_half(cdc.byte_count, index, value); break;
        case kReadAddress:
        case kReadAddress + 1: set_half(cdc.read_addr, index, value); break;
        case kWriteAddress:
        case kWriteAddress + 1: set_half(cdc.write_addr, index, value); break;
        case kControl0: cdc.ctrl[0] = value; break;
        case kControl1: cdc.ctrl[1] = value; break;
        case kBlockPointer:
        case kBlockPointer + 1: set_half(cdc.block_ptr, index, value); break;

        // These leave the index where it is.
        case kStartTransfer: start_transfer(cdc); return;
        case kAcknowledgeTransfer: cdc.host_status |= kNoTransferIrq; return;
        case kControl2: cdc.ctrl[2] = value; return;
        case kReset: reset_chip(); return;
    }
    // At most 14 here, as registers 14 and 15 return above, so a write cannot carry the index past
    // the last register.
    gate_byte(kGateCdcIndex) = index + 1;
}

// A CPU that is not the chosen destination reads 0 and does not move the transfer on. The first
// byte in the buffer is the high half of the word.
uint16_t VexaCdcHostData(int reader) {
    if (!(mcd().scd.flags & kTransferActive)) return 0;
    if (transfer_destination() != (reader ? kToSubCpu : kToMainCpu)) return 0;
    const uint8_t* bytes = take_bytes(mcd().cdc, 2);
    return bytes[0] << 8 | bytes[1];
}

// For a CPU the line only announces that data is ready, and the CPU's own reads empty the buffer.
// The other destinations get a block right away.
void step_transfer() {
    switch (const int destination = transfer_destination()) {
        case kToMainCpu:
        case kToSubCpu: gate_byte(kGateCdcMode) |= kCdcDataReady; break;
        case kToPcmRam:
        case kToPrgRam:
        case kToWordRam: VexaCdcDmaStep(destination); break;
        default: break;
    }
}

void VexaCdcDmaStep(int destination) {
    mcd_state& cd = mcd();
    // Taken before take_bytes changes the count. An odd count is rounded up to whole words, so 511
    // left moves 512 bytes, and a count of 0 moves nothing but still finishes the transfer.
    const uint32_t size = (std::clamp(cd.cdc.byte_count, 0, kDmaBytesPerLine) + 1) & ~1;
    const uint8_t* block = take_bytes(cd.cdc, size);

    // The address counts 8 bytes of the sub CPU's bus, of which the PCM chip has every other one.
    const uint32_t unit = destination == kToPcmRam ? 4 : 8;
    const uint32_t address = gate_word(kGateDmaAddress);
    const uint32_t offset = address * unit;
    if (destination == kToPcmRam) {
        store_samples(pcm_bank_start() + offset % kPcmBankSize, block, size);
    } else if (destination == kToPrgRam) {
        store_words(cd.prg_ram, kPrgRamSize, offset, block, size);
    } else if (word_ram_split()) {
        store_words(sub_word_ram_bank(), kWordRamBankSize, offset, block, size);
    } else {
        store_words(cd.word_ram2M, kWordRamSize, offset, block, size);
    }
    // A full block of 512 bytes moves the address on by 64, or by 128 for the PCM chip, so the
    // next line continues where this one stopped.
    set_gate_word(kGateDmaAddress, address + size / unit);
}

// The position is shown in BCD, so minute 12 reads as 0x12. While the blank bit is set all four
// bytes are zero, the mode included.
void VexaCdcUpdateHeader() {
    cdc_state& cdc = mcd().cdc;
    if (cdc.ctrl[1] & kBlankHeader) {
        std::memset(cdc.header, 0, sizeof cdc.header);
        return;
    }
    const cd_position position = VexaLbaToMsf(mcd().scd.lba);
    cdc.header[0] = to_bcd(position.minute);
    cdc.header[1] = to_bcd(position.second);
    cdc.header[2] = to_bcd(position.frame);
    cdc.header[3] = kDataSectorMode;
}

void VexaCdcSectorStep() {
    cdc_state& cdc = mcd().cdc;
    const bool data = gate_byte(kGateDriveMute) & kDriveMuted;
    const bool decoding = cdc.ctrl[0] & kDecoderOn;
    if (data && !mcd().toc.tracks[0].handle) return;

    // Has to come before the sector is stored, since store_sector copies this header into the
    // block and moves the head on.
    VexaCdcUpdateHeader();
    // On the data track the head waits until the controller is ready to store.
    if (!data) {
        // Off the data track the ring and head move on whether or not the decoder is running, but
        // no sector is copied.
        advance_ring(cdc);
    } else if (decoding && (cdc.ctrl[0] & kStoreSectors)) {
        store_sector(cdc);
    }
    if (decoding) announce_sector(cdc);
}
