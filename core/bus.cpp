// The six handlers serve work RAM and ROM themselves. Everything else is a tail call to a function that
// is never inlined, so that they need no stack frame.
#include "core/bus.h"

#include <algorithm>
#include <cstring>

#include "core/bulk_work.h"
#include "core/console_bus.h"
#include "core/cpu/m68k/m68k.h"
#include "core/log.h"
#include "core/media/cartridge.h"
#include "core/save_ram.h"

namespace {

constexpr uint32_t kSaveRamControl = 0xa130f1;

constexpr bool is_rom_bank_switch(uint32_t address) { return address >= 0xa13004 && address <= 0xa1303f; }

// Save RAM may lie over ROM. It hides the ROM only while it is readable, so the same address can
// give either one as the program switches.
bool reads_save_ram(uint32_t address) { return VexaSaveRam.covers(address) && save_ram_readable(); }
// The size check is for the first byte of an access only; what lies past the image goes on to the
// console's own reads.
bool reads_rom(uint32_t address) { return address < Vexa.romsize && !reads_save_ram(address); }

// Cartridges that hold several games bring one of them to address 0, for good.
void switch_rom_bank(uint32_t address) {
    constexpr uint32_t kLargestGame = 0x200000;
    // The bank number is in the address, and the value written plays no part: a write to 0xa13010
    // gives 0x10 << 16, the game at 0x100000.
    const uint32_t start = (address & 0x3f) << 16;
    // Without this test the subtraction below would wrap for a bank past the end of the image.
    if (start >= Vexa.romsize) return;
    const uint32_t size = std::min(Vexa.romsize - start, kLargestGame);
    // The two ranges overlap when the start is less than a game's size away, as with bank 4 at
    // 0x40000, so memcpy would not do. The bytes that were at address 0 are lost.
    std::memmove(Vexa.rom, Vexa.rom + start, size);
    // Counted at the size really moved, so a program that switches banks in a loop uses up its
    // frame's allowance.
    count_bulk_work(size);
    mirror_rom_behind_trap();
}

// A program can change just these two bits. The others in sramReg are the emulator's own and must
// survive the write.
void write_save_ram_control(uint8_t value) {
    constexpr uint8_t kWritable = kSramMapped | kSramProtected;
    CORE_LOG("sram reg=%02x\n", value);
    Vexa.m.sramReg = (Vexa.m.sramReg & ~kWritable) | (value & kWritable);
}

[[gnu::noinline]] uint32_t read_save_ram8(uint32_t address) {
    const uint32_t value = VexaSaveRamRead8(address);
    CORE_LOG("sram r8 [%06x] %02x @ %06x\n", address, value, M68kGetPc(&VexaCpu));
    return value;
}

[[gnu::noinline]] uint32_t read_save_ram16(uint32_t address) {
    const uint32_t value = VexaSaveRamRead16(address);
    CORE_LOG("sram r16 [%06x] %04x @ %06x\n", address, value, M68kGetPc(&VexaCpu));
    return value;
}

// The word at the lower address is the high half: 0x1234 followed by 0x5678 reads as 0x12345678.
[[gnu::noinline]] uint32_t read_save_ram32(uint32_t address) {
    const uint32_t high = VexaSaveRamRead16(address);
    const uint32_t value = high << 16 | VexaSaveRamRead16(address + 2);
    CORE_LOG("sram r32 [%06x] %08x @ %06x\n", address, value, M68kGetPc(&VexaCpu));
    return value;
}

// The console has the first say, then save RAM, then the two cartridge registers. A write that
// none of them takes, such as one to plain ROM, is dropped. Unlike a read, a write to save RAM
// does not ask save_ram_readable here.
[[gnu::noinline]] void VexaBusWrite8Slow(uint32_t address, uint8_t value) {
    if (console_write8(address, value)) return;
    if (VexaSaveRam.covers(address)) {
        CORE_LOG("sram w8  [%06x] %02x @ %06x\n", address, value, M68kGetPc(&VexaCpu));
        VexaSaveRamWrite8(address, value);
    } else if (address == kSaveRamControl) {
        write_save_ram_control(value);
    } else if (is_rom_bank_switch(address)) {
        switch_rom_bank(address);
    }
}

// The save RAM control and the bank switch are not tried here, so a word write does not work them
// the way a byte write does.
[[gnu::noinline]] void VexaBusWrite16Slow(uint32_t address, uint16_t value) {
    if (console_write16(address, value) || !VexaSaveRam.covers(address)) return;
    CORE_LOG("sram w16 [%06x] %04x @ %06x\n", address, value, M68kGetPc(&VexaCpu));
    VexaSaveRamWrite16(address, value);
}

// The high half goes first, as on a 16-bit bus. Each half is placed by its own address, so one
// long write may cross from one area into another.
[[gnu::noinline]] void VexaBusWrite32Slow(uint32_t address, uint32_t value) {
    VexaBusWrite16Slow(address, value >> 16);
    VexaBusWrite16Slow(address + 2, value);
}

}  // namespace

void VexaMapSetup() {
    VexaCpu.read8 = VexaBusRead8;
    VexaCpu.read16 = VexaBusRead16;
    VexaCpu.read32 = VexaBusRead32;
    VexaCpu.write8 = VexaBusWrite8;
    VexaCpu.write16 = VexaBusWrite16;
    VexaCpu.write32 = VexaBusWrite32;
    // The table is made from the ROM's address and size as they stand, so the ROM must be loaded
    // before this call.
    map_main_cpu_fetch(Vexa.rom, Vexa.romsize);
}

uint32_t VexaBusRead8(uint32_t address) {
    // The address is still unmasked at this point, so is_work_ram has to cope with the upper 8
    // bits.
    if (is_work_ram(address)) return work_ram_byte(address);
    address &= kByteAddressMask;
    if (reads_rom(address)) return bus_byte(Vexa.rom, address);
    return reads_save_ram(address) ? read_save_ram8(address) : console_read8(address);
}

uint32_t VexaBusRead16(uint32_t address) {
    if (is_work_ram(address)) return work_ram_word(address);
    address &= kWordAddressMask;
    if (reads_rom(address)) return bus_word(Vexa.rom, address);
    return reads_save_ram(address) ? read_save_ram16(address) : console_read16(address);
}

uint32_t VexaBusRead32(uint32_t address) {
    if (is_work_ram(address)) return work_ram_read32(address);
    address &= kWordAddressMask;
    // A long read at the image's last word takes its low half from just past the end: with 0x80000
    // bytes, a read at 0x7fffe also touches 0x80000. That is why the buffer must be a word longer
    // than the image.
    if (reads_rom(address))
        return uint32_t{bus_word(Vexa.rom, address)} << 16 | bus_word(Vexa.rom, address + 2);
    return reads_save_ram(address) ? read_save_ram32(address) : console_read32(address);
}

void VexaBusWrite8(uint32_t address, uint32_t value) {
    if (is_work_ram(address)) {
        work_ram_byte(address) = value;
    } else {
        // There is no short cut for the VDP here, so a byte for its ports goes through
        // console_write8, while words and longs are sent to it directly.
        VexaBusWrite8Slow(address & kByteAddressMask, value);
    }
}

void VexaBusWrite16(uint32_t address, uint32_t value) {
    if (is_work_ram(address)) {
        work_ram_word(address) = value;
    } else if (is_vdp_port(address)) {
        VexaVdpWrite(address & kWordAddressMask, value);
    } else {
        VexaBusWrite16Slow(address & kWordAddressMask, value);
    }
}

void VexaBusWrite32(uint32_t address, uint32_t value) {
    if (is_work_ram(address)) {
        work_ram_write32(address, value);
    } else if (is_vdp_port(address)) {
        vdp_write32(address & kWordAddressMask, value);
    } else {
        VexaBusWrite32Slow(address & kWordAddressMask, value);
    }
}
