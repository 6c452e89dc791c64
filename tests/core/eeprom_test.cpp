/*
 * Drives a cartridge's serial EEPROM through ordinary bus writes and reads, as a game would. The
 * fixture builds up from single line levels to clocked bits, then to start, stop and whole bytes,
 * and finds the lines' addresses and bits in VexaSaveRam. Time matters, because the emulated chip
 * judges pulses by VexaCpuCyclesTotal, which the helpers advance by hand. The tests then compare
 * the chip's memory and its answers.
 */
#include <gtest/gtest.h>

#include "core/bus.h"
#include "core/save_ram.h"
#include "tests/support/console.h"

namespace {

// Plays the game's side of the two-wire protocol.
struct Eeprom : testing::Test, Console {
    void plug(const char* title) {
        insert(Cartridge().title(title).eeprom(0x200000, 0x200001));
        VexaCpuCyclesTotal = 1'000'000;
    }

    // Lines that lie at different addresses are written back to back, as the bytes of a word.
    static void drive(int scl, int sda, int cycles_later = 40) {
        // Time moves on before the write, so the previous levels have lasted cycles_later cycles
        // when the lines change.
        VexaCpuCyclesTotal += cycles_later;
        const save_ram_desc& ram = VexaSaveRam;
        uint8_t bytes[2] = {};
        // Bit 0 of lineSelect picks the byte that carries the clock and the bits above it the byte
        // for data, so lineSelect must stay within 0 to 3.
        bytes[ram.lineSelect & 1] |= scl << ram.sclBit;
        bytes[ram.lineSelect >> 1] |= sda << ram.sdaInBit;
        VexaBusWrite8(ram.start, bytes[0]);
        VexaBusWrite8(ram.start + 1, bytes[1]);
    }

    // Nothing is masked off: a stray bit above sdaOutBit would show up in the result and fail the
    // comparisons.
    static int sense() { return VexaBusRead8(VexaSaveRam.start) >> VexaSaveRam.sdaOutBit; }

    // Data changes only while the clock is low, since a change while it is high would mean a start
    // or a stop. The answer is sampled while the clock is high.
    static int clock_bit(int sda) {
        drive(0, sda);
        drive(1, sda);
        const int answer = sense();
        drive(0, sda);
        return answer;
    }

    static void start() {
        drive(0, 1);
        drive(1, 1);
        drive(1, 0);
        drive(0, 0);
    }

    static void stop() {
        drive(0, 0);
        drive(1, 0);
        drive(1, 1);
        sense();
    }

    static void send(const Bytes& bytes) {
        for (const uint8_t byte : bytes) {
            // The highest bit goes first, and each bit must read back as it was driven. On the
            // ninth clock the game lets the line go high and the chip pulls it low to acknowledge.
            for (int bit = 7; bit >= 0; --bit) EXPECT_EQ(clock_bit(byte >> bit & 1), byte >> bit & 1);
            EXPECT_EQ(clock_bit(1), 0) << "no acknowledge";
        }
    }

    static Bytes receive(int count) {
        Bytes bytes(count);
        for (uint8_t& byte : bytes) {
            // Sending 1 leaves the line free for the chip to drive; the 0 on the ninth clock
            // acknowledges the byte and asks for another.
            for (int bit = 0; bit < 8; ++bit) byte = byte << 1 | clock_bit(1);
            clock_bit(0);
        }
        return bytes;
    }
};

TEST_F(Eeprom, WritesWrapInTheirPageAndReadsRunOn) {
    // The first byte goes to the last cell of a page and the second wraps to the page's start,
    // while reading runs on to the next cell. For NBA JAM, 0xa6 carries address bits 3 and 0x1f
    // the rest: cell 0x31f, page start 0x310, next 0x320.
    const struct {
        const char* title;
        Bytes write_header;
        uint8_t read_header;
        uint32_t cell, page_start, next;
    } cases[] = {
        {"PLAIN", {0x47 << 1}, 0x47 << 1 | 1, 0x47, 0x44, 0x48},
        {"RINGS OF POWER", {0x7f << 1}, 0x7f << 1 | 1, 0x7f, 0x7c, 0},
        {"NBA JAM", {0xa6, 0x1f}, 0xa7, 0x31f, 0x310, 0x320},
        {"MICRO MACHINES II", {0xae, 0xff}, 0xaf, 0x7ff, 0x7f0, 0},
        {"NFL QUARTERBACK CLUB", {0xa0, 0xff}, 0xa1, 0xff, 0xf0, 0x100},
        {"COLLEGE SLAM", {0xa0, 0xff, 0xff}, 0xa1, 0x1fff, 0x1ff0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        plug(c.title);
        Bytes expected(&VexaSaveRam.data[0], &VexaSaveRam.data[0] + kEepromSize);
        // The copy covers the whole memory, so a write to a wrong cell shows up too.
        expected[c.cell] = 0xa5;
        expected[c.page_start] = 0x3c;
        expected[c.next] = VexaSaveRam.data[c.next] = 0x96;

        start();
        send(c.write_header);
        send({0xa5, 0x3c});
        stop();
        for (int bit = 0; bit < 9; ++bit) EXPECT_EQ(clock_bit(1), 1) << "listening after the stop";
        EXPECT_TRUE(Bytes(&VexaSaveRam.data[0], &VexaSaveRam.data[0] + kEepromSize) == expected);
        EXPECT_TRUE(VexaSaveRam.changed);

        VexaSaveRam.changed = 0;
        start();
        // Longer headers have no room for the address in the read command, so a write header
        // without data sets it first and a second start turns to reading. That must not mark the
        // memory as changed.
        if (c.write_header.size() > 1) {
            send(c.write_header);
            start();
        }
        send({c.read_header});
        EXPECT_EQ(receive(2), (Bytes{0xa5, 0x96}));
        EXPECT_FALSE(VexaSaveRam.changed);
    }
}

TEST_F(Eeprom, MissesAPulseShorterThanSixteenCycles) {
    plug("NBA JAM");
    start();
    drive(1, 0);
    // The clock was high for only 15 cycles, so this fall is not counted.
    drive(0, 0, 15);
    sense();
    EXPECT_EQ(Vexa.m.eepromCycle, 0);
    drive(1, 0);
    drive(0, 0, 16);
    EXPECT_EQ(Vexa.m.eepromCycle, 1);
}

TEST_F(Eeprom, GivesTheNextBitToAGameThatReadsBeforeTheClock) {
    plug("RINGS OF POWER");
    VexaSaveRam.data[0] = 0x80;
    start();
    send({0x01});
    // Counted from the last fall of the clock: up to 23 cycles the line still holds the
    // acknowledge, and at 24 the first data bit appears in both bytes.
    VexaCpuCyclesTotal += 23;
    EXPECT_EQ(VexaBusRead16(0x200000), 0u);
    VexaCpuCyclesTotal += 1;
    EXPECT_EQ(VexaBusRead16(0x200000), 0x8080u);
}

TEST_F(Eeprom, TakesBothLinesFromAWord) {
    plug("NBA JAM");
    // Bit 1 is the clock and bit 0 the data, so the three words form a start condition. The upper
    // byte of 0xff02 must have no effect.
    for (const uint16_t lines : {0x0003, 0xff02, 0x0000}) {
        VexaCpuCyclesTotal += 40;
        VexaBusWrite16(0x200000, lines);
    }
    send({0xa0, 0x00, 0x42});
    EXPECT_EQ(VexaSaveRam.data[0], 0x42);
}

}  // namespace
