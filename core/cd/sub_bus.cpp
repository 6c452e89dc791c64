/*
 * Routes the sub 68000's reads and writes to PRG-RAM, word RAM or a device. The public functions
 * mask the address and enter the `read` and `write` templates, which try PRG-RAM first and then
 * the word RAM view of the present mode through `route`. What matches neither goes to the device
 * handlers, out of line. A long access that is for neither the PCM chip nor the backup RAM comes
 * back from there through the public 16-bit functions, one half at a time, and each half is routed
 * anew.
 */
#include "core/cd/sub_bus.h"

#include "core/cd/gate_array.h"
#include "core/cd/memory_access.h"
#include "core/cd/pcm.h"
#include "core/cd/word_ram.h"
#include "core/console_bus.h"
#include "core/save_ram.h"

namespace {

constexpr uint32_t kSubGate = 0xff8000;
constexpr uint32_t kProtectionUnit = 256;

// The subtraction is unsigned: an address below the gate array wraps to a huge number, so one
// comparison tests both ends.
constexpr bool is_gate(uint32_t address) { return address - kSubGate < sizeof(mcd_state::s68k_regs); }
constexpr bool is_backup_ram(uint32_t address) { return address >> 16 == 0xfe; }

// Only an access in 1M mode gets this far.
constexpr bool is_dot_image(uint32_t address) { return address - kSubWordRam < kWordRamSize; }

// The backup RAM has one byte to each word of the bus. A wider access goes on through the bytes that
// follow, the low half of each word first.
uint8_t& backup_byte(uint32_t address, uint32_t step = 0) {
    // The step counts bytes of the RAM, not of the bus: 0xfe0002 with step 1 is the same byte as
    // 0xfe0004 with step 0.
    return mcd().bram[(address / 2 + step) % kBackupRamSize];
}

// Bytes 0x12 and 0x34 read as 0x3412. A long puts two such words together, the first on top: 0x11,
// 0x22, 0x33, 0x44 give 0x22114433.
uint32_t read_backup_word(uint32_t address, uint32_t step) {
    return backup_byte(address, step + 1) << 8 | backup_byte(address, step);
}

void write_backup_byte(uint32_t address, uint32_t step, uint8_t value) {
    backup_byte(address, step) = value;
    VexaSaveRam.changed = 1;
}

// The parameter of write_backup_byte() cuts the value to its low byte. The order matches
// read_backup_word(), so a word reads back as it was written.
void write_backup_word(uint32_t address, uint32_t step, uint16_t value) {
    write_backup_byte(address, step, value);
    write_backup_byte(address, step + 1, value >> 8);
}

// So has the PCM chip. `step` is 1 for the second word of a long, which stays in the part of the first.
constexpr uint32_t kPcmRegisters = 0xff0000;
constexpr uint32_t kPcmPlayAddresses = 0xff0020;
constexpr uint32_t kPcmRamWindow = 0xff2000;

constexpr bool is_pcm(uint32_t address) { return address >= kPcmRegisters && address < kSubGate; }

// The step is added before the wrap, so a long at the end of the window goes on at the start of
// the same bank.
uint8_t& pcm_window_byte(uint32_t address, uint32_t step) {
    return mcd().pcm_ram[pcm_bank_start() + (address / 2 + step) % kPcmBankSize];
}

// 0xff0020 halves to an even word and gives the low byte of a play address; 0xff0022 gives the
// high one. Bits above that byte are left in the result, and the byte and long readers mask them
// off. The registers below read as 0.
uint16_t read_pcm(uint32_t address, uint32_t step = 0) {
    if (address >= kPcmRamWindow) return pcm_window_byte(address, step);
    if (address < kPcmPlayAddresses) return 0;
    const uint32_t word = address / 2 + step;  // two to a channel, the low byte's first
    return mcd().pcm.ch[word / 2 % kPcmChannels].addr >> (kPcmFractionBits + 8 * (word % 2));
}

void write_pcm(uint32_t address, uint32_t step, uint8_t value) {
    if (address >= kPcmRamWindow) {
        pcm_window_byte(address, step) = value;
    } else {
        // 0xff0004 is register 2, and register 3 with a step of 1.
        VexaPcmWrite((address - kPcmRegisters) / 2 + step, value);
    }
}

// Everything but plain memory, kept out of line so that the handlers need no stack frame.

[[gnu::noinline]] uint32_t read_device8(uint32_t address) {
    if (is_gate(address)) return VexaCdSubGateRead8(address - kSubGate);
    if (is_dot_image(address)) return read_dot(address);
    if (is_pcm(address)) return read_pcm(address) & 0xff;
    return is_backup_ram(address) ? backup_byte(address) : 0;
}

[[gnu::noinline]] uint32_t read_device16(uint32_t address) {
    if (is_gate(address)) return VexaCdSubGateRead16(address - kSubGate);
    if (is_dot_image(address)) return read_dot_pair(address);
    if (is_pcm(address)) return read_pcm(address);
    return is_backup_ram(address) ? read_backup_word(address, 0) : 0;
}

[[gnu::noinline]] uint32_t read_device32(uint32_t address) {
    // Each word carries one byte in its low half: 0x12 and 0x34 read as 0x00120034.
    if (is_pcm(address)) return (read_pcm(address) & 0xff) << 16 | (read_pcm(address, 1) & 0xff);
    if (is_backup_ram(address)) return read_backup_word(address, 0) << 16 | read_backup_word(address, 2);
    // The halves may lie in different parts of the map. The high one has a statement of its own
    // because C++ leaves the order of the operands of | open.
    const uint32_t high = VexaCdSubRead16(address);
    return high << 16 | VexaCdSubRead16(address + 2);
}

[[gnu::noinline]] void write_device8(uint32_t address, uint32_t value) {
    if (is_gate(address)) {
        VexaCdSubGateWrite8(address - kSubGate, value);
    } else if (is_dot_image(address)) {
        write_dot(address, value, memory_mode());
    } else if (is_pcm(address)) {
        write_pcm(address, 0, value);
    } else if (is_backup_ram(address)) {
        write_backup_byte(address, 0, value);
    }
}

[[gnu::noinline]] void write_device16(uint32_t address, uint32_t value) {
    if (is_gate(address)) {
        VexaCdSubGateWrite16(address - kSubGate, value);
    } else if (is_dot_image(address)) {
        VexaCdDotWrite(address, value, memory_mode());
    } else if (is_pcm(address)) {
        write_pcm(address, 0, value);
    } else if (is_backup_ram(address)) {
        write_backup_word(address, 0, value);
    }
}

[[gnu::noinline]] void write_device32(uint32_t address, uint32_t value) {
    if (is_pcm(address)) {
        write_pcm(address, 0, value >> 16);
        write_pcm(address, 1, value);
    } else if (is_backup_ram(address)) {
        write_backup_word(address, 0, value >> 16);
        write_backup_word(address, 2, value);
    } else {
        VexaCdSubWrite16(address, value >> 16);
        VexaCdSubWrite16(address + 2, value & 0xffff);
    }
}

// Calls access(memory, offset) if the address is in a plain view of word RAM, else elsewhere().
template <typename Width, typename Access, typename Elsewhere>
[[gnu::always_inline]] inline auto route(uint32_t address, Access access, Elsewhere elsewhere) {
    // In 1M mode this range falls through to elsewhere(), where the device handlers treat it as
    // the dot image. The bank's range in 2M mode ends there too, where reads give 0 and writes do
    // nothing.
    if (lies_within<Width>(address - kSubWordRam, kWordRamSize)) {
        if (!word_ram_split()) return access(mcd().word_ram2M, address - kSubWordRam);
    } else if (lies_within<Width>(address - kSubWordRamBank, kWordRamBankSize) && word_ram_split()) {
        return access(sub_word_ram_bank(), address - kSubWordRamBank);
    }
    return elsewhere();
}

template <typename Width, auto ReadDevice>
[[gnu::always_inline]] inline uint32_t read(uint32_t address) {
    if (lies_within<Width>(address, kPrgRamSize)) return load<Width>(mcd().prg_ram, address);
    return route<Width>(address, load<Width>, [=] { return ReadDevice(address); });
}

template <typename Width, auto WriteDevice>
[[gnu::always_inline]] inline void write(uint32_t address, uint32_t value) {
    const auto access = [=](void* memory, uint32_t offset) { store<Width>(memory, offset, value); };
    // A write below the protected limit matches nothing further on and is dropped. With the
    // register at 2 the limit is 0x200: a long at 0x1fe is split by write_device32(), its high
    // word is lost and its low word is stored at 0x200.
    if (lies_within<Width>(address, kPrgRamSize) &&
        address >= gate_byte(kGateWriteProtect) * kProtectionUnit) {
        access(mcd().prg_ram, address);
    } else {
        route<Width>(address, access, [=] { WriteDevice(address, value); });
    }
}

}  // namespace

uint32_t VexaCdSubRead8(uint32_t address) { return read<uint8_t, read_device8>(address & kByteAddressMask); }
// The second half of a split long also passes this mask, so the word after 0xfffffe is at 0.
uint32_t VexaCdSubRead16(uint32_t address) {
    return read<uint16_t, read_device16>(address & kWordAddressMask);
}
uint32_t VexaCdSubRead32(uint32_t address) {
    return read<uint32_t, read_device32>(address & kWordAddressMask);
}

void VexaCdSubWrite8(uint32_t address, uint32_t value) {
    write<uint8_t, write_device8>(address & kByteAddressMask, value);
}

void VexaCdSubWrite16(uint32_t address, uint32_t value) {
    write<uint16_t, write_device16>(address & kWordAddressMask, value);
}

void VexaCdSubWrite32(uint32_t address, uint32_t value) {
    write<uint32_t, write_device32>(address & kWordAddressMask, value);
}
