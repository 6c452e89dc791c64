/*
 * Answers the 68000's reads and writes inside the save window, sending each to the buffer or to
 * the EEPROM code by the bits of Vexa.m.sramReg. Both write functions settle an undetected kind
 * before they test those bits, so the first write already goes to the memory it selects. Buffer
 * offsets count from VexaSaveRam.start.
 */
#include "core/save_ram.h"

#include <algorithm>

#include "core/console_bus.h"
#include "core/eeprom.h"
#include "core/log.h"

save_ram_desc VexaSaveRam;

namespace {

// Where most cartridges have the lines of their EEPROM.
constexpr uint32_t kEepromStart = 0x200000;
constexpr uint32_t kEepromEnd = 0x200001;

bool is_eeprom() { return Vexa.m.sramReg & kSramEeprom; }
bool is_detected() { return Vexa.m.sramReg & kSramDetected; }
bool is_writable_ram() { return !(Vexa.m.sramReg & (kSramEeprom | kSramProtected)); }

void detect_battery_ram() {
    CORE_LOG("normal sram detected.\n");
    Vexa.m.sramReg |= kSramDetected;
}

// When the header does not say which kind of memory there is, the game's first write does.
void detect_by_write(uint32_t address) {
    if (is_detected()) return;
    if (address == kEepromStart || address == kEepromEnd) {
        CORE_LOG("eeprom detected.\n");
        Vexa.m.sramReg |= kSramDetected | kSramEeprom;
        VexaSaveRam.start = kEepromStart;
        VexaSaveRam.end = kEepromEnd;
    } else {
        detect_battery_ram();
    }
}

}  // namespace

// Releasing first keeps the old and new buffers from existing together. After a failure size stays
// 0, so loads give 0xff and stores do nothing.
bool save_ram_desc::allocate(uint32_t bytes) {
    release();
    data = allocate_zeroed<uint8_t>(bytes);
    if (data) size = bytes;
    return data != nullptr;
}

void save_ram_desc::release() {
    data.reset();
    size = 0;
}

void save_ram_desc::store(uint32_t offset, uint8_t value) {
    if (offset >= size) return;
    data[offset] = value;
    changed = 1;
}

uint32_t save_ram_file_size() {
    if (is_eeprom()) return std::min(kEepromSize, VexaSaveRam.size);
    // A savestate from before an EEPROM was detected leaves the window narrowed to its two addresses.
    if (!is_detected()) return VexaSaveRam.size;
    // The end is inclusive: 0x200000 to 0x203fff gives 0x4000 bytes.
    return std::min(VexaSaveRam.end + 1 - VexaSaveRam.start, VexaSaveRam.size);
}

uint8_t VexaSaveRamRead8(uint32_t address) {
    // An EEPROM found by a write answers at 0x200000 and 0x200001 only, so a mapped read above
    // them is taken for battery RAM. A read of either address settles nothing.
    if (!is_detected() && (Vexa.m.sramReg & kSramMapped) && address > kEepromEnd) detect_battery_ram();
    return is_eeprom() ? VexaEepromRead() : VexaSaveRam.load(address - VexaSaveRam.start);
}

uint16_t VexaSaveRamRead16(uint32_t address) {
    if (is_eeprom()) return in_both_halves(VexaEepromRead());
    const uint32_t offset = address - VexaSaveRam.start;
    return VexaSaveRam.load(offset) << 8 | VexaSaveRam.load(offset + 1);
}

void VexaSaveRamWrite8(uint32_t address, uint32_t value) {
    detect_by_write(address);
    const uint32_t offset = address - VexaSaveRam.start;
    if (is_eeprom()) {
        VexaEepromWrite(address, value);
    } else if (is_writable_ram() && VexaSaveRam.load(offset) != (value & 0xff)) {
        // Only a byte that differs gets here, so rewriting the same data does not set changed.
        VexaSaveRam.store(offset, value);
    }
}

void VexaSaveRamWrite16(uint32_t address, uint16_t value) {
    detect_by_write(address);
    const uint32_t offset = address - VexaSaveRam.start;
    if (is_eeprom()) {
        VexaEepromWrite(address, value);
    } else if (is_writable_ram()) {
        // High byte first: 0x1234 puts 0x12 at offset and 0x34 after it.
        VexaSaveRam.store(offset, value >> 8);
        VexaSaveRam.store(offset + 1, value);
    }
}
