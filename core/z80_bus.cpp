/*
 * Decodes the Z80's addresses for the core's read and write callbacks. Both functions cut the
 * address to 16 bits and pick the RAM, a sound chip or the window by range. Window accesses go on
 * to the 68000's bus, or to the CD's handlers when one is attached, through the bank that earlier
 * writes shifted in.
 */
#include "core/z80_bus.h"

#include "core/bus.h"
#include "core/cd/cd.h"
#include "core/log.h"
#include "core/z80_devices.h"

namespace {

constexpr uint16_t kFmStart = 0x4000;
constexpr uint16_t kFmEnd = 0x6000;
constexpr uint16_t kWindowStart = 0x8000;

constexpr bool is_bank_register(uint16_t address) { return (address & 0xff00) == 0x6000; }
// The mask ignores bits 1 and 2, so 0x7f11, 0x7f13, 0x7f15 and 0x7f17 all match.
constexpr bool is_psg_port(uint16_t address) { return (address & 0xfff9) == 0x7f11; }

// Bank 0x1ff and address 0x8004 give 0xff8004.
uint32_t through_window(uint16_t address) { return Vexa.m.z80Bank << 15 | (address - kWindowStart); }

}  // namespace

uint8_t VexaZ80Read8(uint32_t address) {
    address &= 0xffff;
    if (address >= kWindowStart) {
        return cd_attached() ? VexaCdMainRead8(through_window(address))
                             : VexaBusRead8(through_window(address));
    }
    if (address < kFmStart) return Vexa.zram[address & kZ80RamMask];
    if (address < kFmEnd) return VexaOptions & kOptionFm ? fm_status() : 0;
    CORE_LOG("z80 invalid r8 [%06x] %02x\n", address, 0);
    return 0;
}

void VexaZ80Write8(uint32_t address, uint8_t value) {
    address &= 0xffff;
    if (address < kFmStart) {
        Vexa.zram[address & kZ80RamMask] = value;
    } else if (address < kFmEnd) {
        write_fm_port(address, value);
    } else if (is_psg_port(address)) {
        write_psg_port(value);
    } else if (is_bank_register(address)) {
        write_z80_bank(value);
    } else if (address < kWindowStart) {
        // This must stay behind the PSG and bank tests, whose addresses also lie below the window.
        CORE_LOG("z80 invalid w8 [%06x] %02x\n", address, value);
    } else if (cd_attached()) {
        VexaCdMainWrite8(through_window(address), value);
    } else {
        VexaBusWrite8(through_window(address), value);
    }
}
