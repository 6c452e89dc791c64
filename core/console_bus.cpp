/*
 * Decodes addresses of the main 68000 and passes reads and writes to the device that answers
 * there. Byte and long reads are built from word reads, except for bytes of Z80 RAM. Byte and word
 * writes to the byte-wide devices meet in write_device(), which takes a byte for each half of the
 * bus. With the Z80 or the FM chip switched off, polling reads get made-up answers that change.
 */
#include "core/console_bus.h"

#include "core/cpu/m68k/m68k.h"
#include "core/io_ports.h"
#include "core/z80_devices.h"
#include "core/z80_host.h"
#include "core/z80_timing.h"

namespace {

constexpr uint32_t kBusRequest = 0xa11100;
constexpr uint32_t kZ80ResetLine = 0xa11200;

// The Z80's lower 32 KB, seen twice.
constexpr bool is_z80_area(uint32_t address) { return (address & 0xff0000) == 0xa00000; }
// A bit missing from a mask is ignored and makes a mirror. Bit 15 is missing from this and the
// next three tests, which repeats 0xa00000 at 0xa08000; bit 13 is missing here too, so 0xa02000 is
// RAM again.
constexpr bool is_z80_ram(uint32_t address) { return (address & 0xff4000) == 0xa00000; }
constexpr bool is_fm_port(uint32_t address) { return (address & 0xff6000) == 0xa04000; }
constexpr bool is_z80_bank(uint32_t address) { return (address & 0xff7f00) == 0xa06000; }
constexpr bool is_psg_by_z80(uint32_t address) { return (address & 0xff7ff8) == 0xa07f10; }
constexpr bool is_psg_by_vdp(uint32_t address) { return (address & 0xe700f8) == 0xc00010; }

bool VexaZramRepeatZeroGiven;

// With the Z80 switched off, a game that polls a byte for its answer is shown every value in turn,
// with an extra 0 now and then because most wait for that.
uint8_t invented_z80_answer() {
    // From a count of 14 the answers run 14, 0, 15, 16. The flag holds the extra 0 to one turn;
    // without it the count would stay at 15.
    VexaZramRepeatZeroGiven = (Vexa.m.zramRepeat & 0xf) == 0xf && !VexaZramRepeatZeroGiven;
    return VexaZramRepeatZeroGiven ? 0 : Vexa.m.zramRepeat++;
}

uint8_t read_z80_ram(uint32_t address) {
    if (Vexa.m.z80Run & kZ80OwnsBus) return 0;
    const uint16_t offset = address & kZ80RamMask;
    if (!(VexaOptions & kOptionZ80)) {
        // Reading the same byte twice in a row counts as polling. A read elsewhere gives the real
        // RAM and starts the count again.
        if (offset == Vexa.m.zramLastRead) return invented_z80_answer();
        Vexa.m.zramRepeat = 0;
    }
    Vexa.m.zramLastRead = offset;
    return Vexa.zram[offset];
}

// With the FM chip switched off, its timers seem to run so that no game waits for them for ever.
uint8_t read_fm_status() { return VexaOptions & kOptionFm ? fm_status() : Vexa.m.readCounter++ & 3; }

// Every device here is a byte wide. Some are wired to the upper half of the bus and some to the lower.
bool write_device(uint32_t address, uint8_t upper, uint8_t lower) {
    if (is_z80_ram(address)) {
        // A word write stores its upper byte alone: 0x1234 puts 0x12 at the even address. While
        // the Z80 owns the bus the write is lost, but still counts as taken.
        if (!(Vexa.m.z80Run & kZ80OwnsBus)) Vexa.zram[address & kZ80RamMask] = upper;
    } else if (address == kBusRequest) {
        upper & 1 ? request_z80_bus() : release_z80_bus();
    } else if (is_fm_port(address)) {
        write_fm_port(address, lower);
    } else if (is_io_register(address)) {
        io_register_write(address, lower);
    } else if (address == kZ80ResetLine) {
        if (!(upper & 1)) VexaZ80Reset();
    } else if (is_z80_bank(address)) {
        write_z80_bank(lower);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void map_main_cpu_fetch(const uint8_t* rom, uint32_t size) {
    constexpr unsigned kBankCount = 0x100;
    constexpr unsigned kFirstRamBank = kWorkRamStart / kBankSize;

    for (unsigned bank = 0; bank < kFirstRamBank; ++bank) {
        const uint32_t start = bank * kBankSize;
        M68kMapFetch(VexaCpu, bank, 1, start < size ? rom + start : rom);
    }
    for (unsigned bank = kFirstRamBank; bank < kBankCount; ++bank) M68kMapFetch(VexaCpu, bank, 1, Vexa.ram);
}

uint32_t vdp_read32(uint32_t address) {
    // Reading a port can change the VDP's state, so the upper word must come first; two calls
    // within one expression would have no fixed order.
    const uint32_t high = VexaVdpRead(address);
    return high << 16 | VexaVdpRead(address + 2);
}

void vdp_write32(uint32_t address, uint32_t value) {
    VexaVdpWrite(address, value >> 16);
    VexaVdpWrite(address + 2, value);
}

uint16_t VexaIoRead(uint32_t address) {
    if (is_io_register(address)) return in_both_halves(io_register_read(address));
    if (address == kBusRequest) return z80_bus_status();
    if (is_z80_ram(address)) return in_both_halves(read_z80_ram(address));
    if (is_fm_port(address)) return read_fm_status();
    return is_z80_area(address) ? 0xffff : 0;
}

uint32_t console_read8(uint32_t address) {
    // Z80 RAM needs the odd address. The word path below clears bit 0 and would give the even byte
    // for both.
    if (is_z80_ram(address)) return read_z80_ram(address);
    return byte_of_word(console_read16(address & kWordAddressMask), address);
}

uint32_t console_read16(uint32_t address) {
    return is_vdp_port(address) ? VexaVdpRead(address) : VexaIoRead(address);
}

uint32_t console_read32(uint32_t address) {
    if (is_vdp_port(address)) return vdp_read32(address);
    const uint32_t high = VexaIoRead(address);
    return high << 16 | VexaIoRead(address + 2);
}

bool console_write8(uint32_t address, uint8_t value) {
    // Tested before the VDP, whose range takes in 0xc00011 as well.
    if ((address & 1) && (is_psg_by_vdp(address) || is_psg_by_z80(address))) {
        write_psg_port(value);
    } else if (is_vdp_port(address)) {
        VexaVdpWrite(address, in_both_halves(value));
    } else {
        return write_device(address, value, value);
    }
    return true;
}

bool console_write16(uint32_t address, uint16_t value) {
    if (!is_psg_by_z80(address)) return write_device(address, value >> 8, value);
    write_psg_port(value);
    return true;
}
