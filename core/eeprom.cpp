#include "core/eeprom.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/save_ram.h"

namespace {

// Vexa.m.sramReg holds the two lines twice: as the chip last saw them, and as the game last wrote them.
constexpr uint8_t kSda = 0x01;
constexpr uint8_t kScl = 0x02;
constexpr uint8_t kLines = kScl | kSda;
constexpr uint8_t kInTransfer = 0x08;
constexpr int kLatchShift = 6;
constexpr uint8_t kLatchedSda = kSda << kLatchShift;
constexpr uint8_t kLatchedScl = kScl << kLatchShift;

// Writes closer together than this are one change of the lines, such as the two bytes of a word.
constexpr uint32_t kSettleCycles = 16;
// Some games read a bit before they raise the clock for it.
constexpr uint32_t kEarlyReadCycles = 24;

// A byte takes nine clock cycles, counted from 1: eight bits, highest first, and the acknowledge.
constexpr int kCyclesPerByte = 9;
constexpr int last_bit_of_byte(int byte) { return byte * kCyclesPerByte - 1; }
constexpr bool is_acknowledge(int cycle) { return cycle == 9 || cycle == 18 || cycle == 27; }

constexpr uint16_t kAddressMask = kEepromSize - 1;

uint32_t VexaEepromLastChange = -0x10000;

uint32_t now() { return VexaCpuCyclesTotal + frame_clock(); }
uint32_t cycles_since_change() { return now() - VexaEepromLastChange; }

// The smallest chip has no device byte: its first byte holds the cell above the read bit, and
// eepromAddr keeps that byte as it came.
bool address_only() { return VexaSaveRam.eepromType == kEepromAddressOnly; }
bool one_address_byte() { return VexaSaveRam.eepromType == kEepromOneAddressByte; }
bool reading() { return (address_only() ? Vexa.m.eepromAddr : Vexa.m.eepromSlave) & 1; }

// Which byte of a transfer, counted from 1, carries the data.
int data_byte() {
    if (address_only() || reading()) return 2;
    return one_address_byte() ? 3 : 4;
}

uint32_t current_cell() {
    if (address_only()) return Vexa.m.eepromAddr >> 1 & 0x7f;
    return Vexa.m.eepromAddr & (one_address_byte() ? 0x7ff : kAddressMask);
}

// Counts the address up within `mask` and leaves the bits outside it.
void advance_address(uint16_t mask) {
    const uint16_t next = Vexa.m.eepromAddr + (address_only() ? 2 : 1);
    Vexa.m.eepromAddr = (Vexa.m.eepromAddr & ~mask) | (next & mask);
}

void rising_edge() {
    int cycle = Vexa.m.eepromCycle + 1;
    // Data bytes follow one another until the stop condition.
    if (cycle == data_byte() * kCyclesPerByte) {
        cycle -= kCyclesPerByte;
        if (reading()) advance_address(address_only() ? 0xfe : kAddressMask);
    }
    CORE_LOG("eeprom: scyc: %i\n", cycle);
    Vexa.m.eepromCycle = cycle;
}

void take_first_byte_bit(int cycle, int bit) {
    const bool complete = cycle == last_bit_of_byte(1);
    if (address_only()) {
        Vexa.m.eepromAddr = (Vexa.m.eepromAddr << 1 | bit) & 0xff;
        if (complete) CORE_LOG("eeprom: addr done: %x\n", current_cell());
    } else {
        Vexa.m.eepromSlave = Vexa.m.eepromSlave << 1 | bit;
        if (complete) CORE_LOG("eeprom: slave done: %x\n", Vexa.m.eepromSlave);
    }
}

void take_address_bit(int cycle, int bit) {
    Vexa.m.eepromAddr = (Vexa.m.eepromAddr << 1 | bit) & (one_address_byte() ? 0xff : kAddressMask);
    if (!is_acknowledge(cycle + 1)) return;
    CORE_LOG("eeprom: addr reg done: %x\n", Vexa.m.eepromAddr);
    if (one_address_byte()) Vexa.m.eepromAddr |= (Vexa.m.eepromSlave >> 1 & 7) << 8;
}

void take_data_bit(int cycle, int bit) {
    const uint8_t byte = VexaSaveRam.load(current_cell()) << 1 | bit;
    VexaSaveRam.store(current_cell(), byte);
    if (cycle != last_bit_of_byte(data_byte())) return;
    // A run of writes wraps inside its page of 4 or 16 cells.
    advance_address(address_only() ? 0x3 << 1 : 0xf);
    CORE_LOG("eeprom: write done, addr inc to: %x, last byte=%02x\n", current_cell(), byte);
}

void falling_edge(int bit) {
    const int cycle = Vexa.m.eepromCycle;
    if (is_acknowledge(cycle)) return;
    const int byte = cycle / kCyclesPerByte + 1;
    if (byte == 1) {
        take_first_byte_bit(cycle, bit);
    } else if (!reading()) {
        byte < data_byte() ? take_address_bit(cycle, bit) : take_data_bit(cycle, bit);
    }
}

// The data line moves while the clock is high only to start or stop a transfer.
void start_or_stop(bool sda) {
    if (sda) {
        CORE_LOG("eeprom: -stop-\n");
        Vexa.m.sramReg &= ~kInTransfer;
    } else {
        CORE_LOG("eeprom: -start-\n");
        Vexa.m.sramReg |= kInTransfer;
        Vexa.m.eepromCycle = 0;
    }
}

// Shows the chip the latched lines.
void VexaEepromClock() {
    const uint8_t lines = Vexa.m.sramReg >> kLatchShift;
    const bool old_scl = Vexa.m.sramReg & kScl;
    const bool old_sda = Vexa.m.sramReg & kSda;
    const bool scl = lines & kScl;
    const bool sda = lines & kSda;
    CORE_LOG("eeprom: scl/sda: %i/%i -> %i/%i, newtime=%i\n", old_scl, old_sda, scl, sda,
             cycles_since_change());

    if (old_scl && scl) {
        if (sda != old_sda) start_or_stop(sda);
    } else if (scl != old_scl && (Vexa.m.sramReg & kInTransfer)) {
        scl ? rising_edge() : falling_edge(sda);
    }
    Vexa.m.sramReg = (Vexa.m.sramReg & ~kLines) | lines;
}

void latch_line(uint8_t line, bool high) {
    Vexa.m.sramReg = high ? Vexa.m.sramReg | line : Vexa.m.sramReg & ~line;
}

void VexaEepromLatch(uint32_t address, uint32_t value) {
    const bool odd = address & 1;
    const bool scl_is_odd = VexaSaveRam.lineSelect & kSclAtOddAddress;
    const bool sda_is_odd = VexaSaveRam.lineSelect & kSdaAtOddAddress;
    if (odd == scl_is_odd) latch_line(kLatchedScl, value >> VexaSaveRam.sclBit & 1);
    if (odd == sda_is_odd) latch_line(kLatchedSda, value >> VexaSaveRam.sdaInBit & 1);
}

bool give_data_bit(int cycle) {
    const uint8_t byte = VexaSaveRam.load(current_cell());
    const int bit = last_bit_of_byte(2) - cycle;
    CORE_LOG("eeprom: read: addr %02x, cycle %i, reg %02x\n", current_cell(), cycle, Vexa.m.sramReg);
    if (bit == 0) CORE_LOG("eeprom: read done, byte %02x\n", byte);
    return byte >> bit & 1;
}

bool data_line() {
    int cycle = Vexa.m.eepromCycle;
    if (!(Vexa.m.sramReg & kLatchedScl) && cycles_since_change() >= kEarlyReadCycles) {
        CORE_LOG("eeprom: early read, cycles=%i\n", cycles_since_change());
        ++cycle;
    }
    if (Vexa.m.sramReg & kInTransfer) {
        if (is_acknowledge(cycle)) {
            CORE_LOG("eeprom: r ack\n");
            return false;
        }
        if (reading() && cycle > kCyclesPerByte && cycle <= last_bit_of_byte(2)) return give_data_bit(cycle);
    }
    return Vexa.m.sramReg & kLatchedSda;
}

}  // namespace

// The chip sees each change one access late, once it is known to have settled.
void VexaEepromWrite(uint32_t address, uint32_t value) {
    if (cycles_since_change() < kSettleCycles) {
        CORE_LOG("eeprom: skip because cycles=%i\n", cycles_since_change());
        VexaEepromLatch(address, value);
        return;
    }
    VexaEepromClock();
    const uint8_t before = Vexa.m.sramReg;
    VexaEepromLatch(address, value);
    if (Vexa.m.sramReg != before) VexaEepromLastChange = now();
}

uint8_t VexaEepromRead() {
    VexaEepromClock();
    return data_line() << VexaSaveRam.sdaOutBit;
}
