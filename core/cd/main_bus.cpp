/*
 * Finds which memory or device an address of the main CPU belongs to and carries the access out
 * there. Each public handler tries work RAM first, the 16-bit and 32-bit writes then try the VDP
 * port, and what is left is masked and passed to read() or write(). Those serve the BIOS (for
 * reads) and, through route(), the Sega CD's RAMs, and leave the rest to a device handler of the
 * same width. The 32-bit device handlers call the public 16-bit ones, so each half of a long that
 * crosses a border is routed by itself.
 */
#include "core/cd/main_bus.h"

#include "core/cd/gate_array.h"
#include "core/cd/memory_access.h"
#include "core/cd/ram_cartridge.h"
#include "core/cd/sub_cpu.h"
#include "core/console_bus.h"

namespace {

constexpr uint32_t kMainGate = 0xa12000;
constexpr uint32_t kMainGateSize = 0x40;

// The unsigned subtraction checks both ends at once: 0xa11fff - 0xa12000 wraps to 0xffffffff,
// which is not below 0x40.
constexpr bool is_gate(uint32_t address) { return address - kMainGate < kMainGateSize; }
constexpr bool is_vdp_area(uint32_t address) { return address >= 0xc00000; }

// Only an access in 1M mode gets this far.
constexpr bool is_cell_view(uint32_t address) { return address - kMainCellView < kWordRamBankSize; }

// In 1M mode, a long at the last word of the cell view takes its second word from the start of the
// view. The mode has to be asked for, because a long at the last word of 2M word RAM also comes
// here, and that one runs on to the next address.
uint32_t second_word_of(uint32_t address) {
    const bool leaves_cell_view = is_cell_view(address) && !is_cell_view(address + 2) && word_ram_split();
    return leaves_cell_view ? kMainCellView : address + 2;
}

uint16_t VexaCdMainReadIo(uint32_t address) {
    return is_gate(address) ? VexaCdMainGateRead(address % kMainGateSize) : read_ram_cartridge(address);
}

bool is_cd_device(uint32_t address) { return is_gate(address) || is_cartridge_slot(address); }

void VexaCdMainWriteRegs8(uint32_t address, uint8_t value) {
    if (is_gate(address)) {
        VexaCdMainGateWrite(address % kMainGateSize, value);
    } else {
        write_ram_cartridge(address, value);
    }
}

void VexaCdMainWriteIo16(uint32_t address, uint16_t value) {
    VexaCdMainWriteRegs8(address, value >> 8);
    // The low half would land on the flags again.
    if (address != kMainGate + kGateMainFlags) VexaCdMainWriteRegs8(address + 1, value);
}

// Everything but plain memory, kept out of line so that the handlers need no stack frame.

[[gnu::noinline]] uint32_t read_device8(uint32_t address) {
    if (is_cell_view(address)) return bus_byte(main_word_ram_bank(), cell_view_offset(address));
    // Asked before the test for a device, so that the cartridge gets the byte's own address and
    // not the even address of its word.
    if (is_cartridge_data(address)) return read_ram_cartridge(address);
    if (is_cd_device(address)) return byte_of_word(VexaCdMainReadIo(address & ~1), address);
    return console_read8(address);
}

[[gnu::noinline]] uint32_t read_device16(uint32_t address) {
    if (is_cell_view(address)) return bus_word(main_word_ram_bank(), cell_view_offset(address));
    return is_cd_device(address) ? VexaCdMainReadIo(address) : console_read16(address);
}

[[gnu::noinline]] uint32_t read_device32(uint32_t address) {
    if (is_vdp_area(address)) return vdp_read32(address);
    // A long at 0x1fffe fails the range test for the BIOS and ends here: its high word is then
    // read from the BIOS and its low word from 0x20000, the PRG-RAM window.
    const uint32_t high = VexaCdMainRead16(address);
    return high << 16 | VexaCdMainRead16(second_word_of(address));
}

[[gnu::noinline]] void write_device8(uint32_t address, uint32_t value) {
    if (is_cell_view(address)) {
        bus_byte(main_word_ram_bank(), cell_view_offset(address)) = value;
    } else if (is_cd_device(address)) {
        VexaCdMainWriteRegs8(address, value);
    } else {
        console_write8(address, value);
    }
}

[[gnu::noinline]] void write_device16(uint32_t address, uint32_t value) {
    if (is_cell_view(address)) {
        bus_word(main_word_ram_bank(), cell_view_offset(address)) = value;
    } else if (is_cd_device(address)) {
        VexaCdMainWriteIo16(address, value);
    } else {
        console_write16(address, value);
    }
}

[[gnu::noinline]] void write_device32(uint32_t address, uint32_t value) {
    VexaCdMainWrite16(address, value >> 16);
    VexaCdMainWrite16(second_word_of(address), value & 0xffff);
}

// Calls access(memory, offset) if the address is in one of the Sega CD's RAMs, else elsewhere().
template <typename Width, typename Access, typename Elsewhere>
[[gnu::always_inline]] inline auto route(uint32_t address, Access access, Elsewhere elsewhere) {
    // An address below the region wraps to a huge offset, so one comparison is enough.
    if (const uint32_t offset = address - kMainWordRam; lies_within<Width>(offset, kWordRamSize)) {
        if (!word_ram_split()) return access(mcd().word_ram2M, offset);
        // In 1M mode an offset beyond the first bank does not return here but drops to
        // elsewhere(), where the device handlers serve the cell view.
        if (lies_within<Width>(offset, kWordRamBankSize)) return access(main_word_ram_bank(), offset);
    } else if (lies_within<Width>(address - kPrgWindow, kPrgWindowSize) && !sub_cpu_runs()) {
        return access(prg_window_bank(), address - kPrgWindow);
    }
    return elsewhere();
}

template <typename Width, auto ReadDevice>
[[gnu::always_inline]] inline uint32_t read(uint32_t address) {
    if (lies_within<Width>(address, kBiosSize)) return load<Width>(mcd().bios, address);
    return route<Width>(address, load<Width>, [=] { return ReadDevice(address); });
}

// There is no case for the BIOS: a write to its range goes through route() like any other and is
// not stored in the image.
template <typename Width, auto WriteDevice>
[[gnu::always_inline]] inline void write(uint32_t address, uint32_t value) {
    const auto access = [=](void* memory, uint32_t offset) { store<Width>(memory, offset, value); };
    route<Width>(address, access, [=] { WriteDevice(address, value); });
}

}  // namespace

uint32_t VexaCdMainRead8(uint32_t address) {
    if (is_work_ram(address)) return work_ram_byte(address);
    // The mask must be applied before read(), whose range tests compare the whole value and would
    // miss every region if stray upper bits were set.
    return read<uint8_t, read_device8>(address & kByteAddressMask);
}

uint32_t VexaCdMainRead16(uint32_t address) {
    if (is_work_ram(address)) return work_ram_word(address);
    return read<uint16_t, read_device16>(address & kWordAddressMask);
}

uint32_t VexaCdMainRead32(uint32_t address) {
    if (is_work_ram(address)) return work_ram_read32(address);
    return read<uint32_t, read_device32>(address & kWordAddressMask);
}

void VexaCdMainWrite8(uint32_t address, uint32_t value) {
    if (is_work_ram(address)) {
        work_ram_byte(address) = value;
    } else {
        write<uint8_t, write_device8>(address & kByteAddressMask, value);
    }
}

void VexaCdMainWrite16(uint32_t address, uint32_t value) {
    if (is_work_ram(address)) {
        work_ram_word(address) = value;
    } else if (is_vdp_port(address)) {
        VexaVdpWrite(address & kWordAddressMask, value);
    } else {
        write<uint16_t, write_device16>(address & kWordAddressMask, value);
    }
}

void VexaCdMainWrite32(uint32_t address, uint32_t value) {
    if (is_work_ram(address)) {
        work_ram_write32(address, value);
    } else if (is_vdp_port(address)) {
        // Tested ahead of the routing so that the long reaches the VDP code whole; write_device32
        // would cut it into two word writes.
        vdp_write32(address & kWordAddressMask, value);
    } else {
        write<uint32_t, write_device32>(address & kWordAddressMask, value);
    }
}
