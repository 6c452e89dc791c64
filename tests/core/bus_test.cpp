/*
 * Drives the console's memory map through the read and write functions of the main CPU and the
 * Z80, and compares the answers, or the state left in memory and chips, with values worked out by
 * hand. The fixture inserts a small cartridge before each test, and tests that need another ROM
 * insert theirs over it. Code is fetched through a table of its own, so it is tested apart from
 * the reads. The tests of Z80 timing set the clock themselves before each access that depends on
 * it.
 */
#include "core/bus.h"

#include <gtest/gtest.h>

#include "core/cpu/m68k/m68k.h"
#include "core/sound/fm.h"
#include "core/sound/psg.h"
#include "core/video/registers.h"
#include "core/words.h"
#include "core/z80_bus.h"
#include "core/z80_host.h"
#include "tests/support/captured_log.h"
#include "tests/support/console.h"

namespace {

constexpr uint32_t kBusRequest = 0xa11100;

struct Bus : testing::Test, Console {
    Bus() { insert(Cartridge().words(0xfffc, {0x1234, 0x5678})); }

    // The table has an entry for each 64 KB of addresses. The whole address is added to the entry,
    // so an entry must already have its bank's start taken off.
    static uint16_t fetched_word(uint32_t address) {
        return *reinterpret_cast<const uint16_t*>(VexaCpu.fetch[address >> 16] + address);
    }

    // Element 1 holds the first channel's attenuation, from 0 for loudest to 15 for silent.
    static int first_psg_attenuation() { return static_cast<const alias32*>(PsgSaveArea)[1]; }

    // The present cycle is the slice's end less the cycles left: cycle 1000 of a slice that ends
    // at 1500 leaves 500. A cycle past the end makes the cycles left negative, and the sum still
    // holds.
    static void set_clock(int cycle, int slice_end = 1500) {
        VexaCpuCyclesTarget = slice_end;
        VexaCpu.cycles_left = slice_end - cycle;
    }

    // Empty Z80 RAM holds NOPs of four cycles each.
    static int z80_cycles_run() { return VexaZ80Context.pc * 4; }
};

// The top address byte is ignored, and RAM repeats every 64 KB from 0xe00000. A word access drops
// the lowest address bit, so the write to 0xf31005 lands at offset 0x1004.
TEST_F(Bus, WorkRamIsBigEndianAndMirrored) {
    VexaBusWrite32(0xffff1000, 0x11223344);
    VexaBusWrite8(0xe01001, 0xaa);
    VexaBusWrite16(0xf31005, 0x5566);
    EXPECT_EQ(VexaBusRead8(0xff1000), 0x11u);
    EXPECT_EQ(VexaBusRead16(0xe51001), 0x11aau);
    EXPECT_EQ(VexaBusRead32(0xff1002), 0x33445566u);
}

// The upper half goes to the last word of RAM and the lower half to the first. Video RAM is
// checked too, since it must not receive the half that wraps.
TEST_F(Bus, LongAtTheEndOfWorkRamWrapsToItsStart) {
    VexaBusWrite32(0xfffffe, 0x11223344);
    EXPECT_EQ(Vexa.ram[0], 0x3344);
    EXPECT_EQ(Vexa.vram[0], 0);
    Vexa.ram[0] = 0x5566;
    EXPECT_EQ(VexaBusRead32(0xe0fffe), 0x11225566u);
}

// The ROM's last four bytes hold the fixture's words, so the reads show both that the writes were
// dropped and where the ROM ends.
TEST_F(Bus, RomIsReadOnlyAndEndsAtItsSize) {
    VexaBusWrite32(0xfffc, 0);
    VexaBusWrite8(0xfffc, 0);
    EXPECT_EQ(VexaBusRead32(0xab00fffc), 0x12345678u);
    EXPECT_EQ(VexaBusRead16(0xffff), 0x5678u);
    EXPECT_EQ(VexaBusRead8(0xffff), 0x78u);
    EXPECT_EQ(VexaBusRead8(0x10000), 0u);
    EXPECT_EQ(VexaBusRead32(0x10000), 0u);
}

// 0x28000 bytes fill two banks and half of a third. Bank 2 is therefore still fetched from its own
// place, while banks 3 to 0xdf repeat bank 0.
TEST_F(Bus, CodeIsFetchedFromRomThenItsFirstBankThenWorkRam) {
    insert(Cartridge(0x28000).words(0x1000, {0xaaaa}).words(0x21000, {0xbbbb}));
    VexaBusWrite16(0xff1000, 0xcccc);
    EXPECT_EQ(fetched_word(0x021000), 0xbbbb);
    EXPECT_EQ(fetched_word(0x031000), 0xaaaa);
    EXPECT_EQ(fetched_word(0xdf1000), 0xaaaa);
    EXPECT_EQ(fetched_word(0xe01000), 0xcccc);
    EXPECT_EQ(fetched_word(0xff1000), 0xcccc);
}

// The ROM fills banks 0 to 4, so bank 5 repeats the first. The write then moves ROM offset 0x40000
// to address 0, and the repeated bank must follow it: 0xfffe in that bank is ROM offset 0x4fffe.
TEST_F(Bus, TheBankThatHoldsTheTrapStillRepeatsTheFirst) {
    insert(Cartridge(0x50000).words(0xfffe, {0xaaaa}).words(0x4fffe, {0xbbbb}));
    EXPECT_EQ(fetched_word(0x05fffe), 0xaaaa);
    VexaBusWrite8(0xa13004, 0);
    EXPECT_EQ(fetched_word(0x05fffe), 0xbbbb);
}

// 0x1100000 bytes are 272 banks, more than the 256 of a 24-bit address. The mark in flag_v shows
// whether the setup wrote past the table, and work RAM must still hold its banks at the end.
TEST_F(Bus, RomLargerThanTheAddressSpaceStaysInsideTheFetchTable) {
    const uint32_t follows_table = VexaCpu.run.flag_v = 0x1234;
    Vexa.romsize = 0x1100000;
    VexaMapSetup();
    EXPECT_EQ(VexaCpu.run.flag_v, follows_table);
    VexaBusWrite16(0xff1000, 0xcccc);
    EXPECT_EQ(fetched_word(0xff1000), 0xcccc);
}

// The address written picks the game, not the value: 0xa13004 brings ROM offset 4 * 0x10000 to
// address 0. After the first three writes address 0 must still show the ROM's start. The moved
// part is 0x50000 bytes long, and from there on the ROM shows at its own place.
TEST_F(Bus, ByteWriteBringsAnotherGameToAddressZero) {
    insert(Cartridge(0x90000).words(0x40000, {0x1111}).words(0x8fffe, {0x2222}).words(0x50000, {0x3333}));
    VexaBusWrite16(0xa13004, 0);
    VexaBusWrite8(0xa13009, 0);
    VexaBusWrite8(0xa13003, 0);
    EXPECT_EQ(VexaBusRead32(0), Cartridge::kStackTop);
    VexaBusWrite8(0xa13004, 0);
    EXPECT_EQ(VexaBusRead16(0), 0x1111u);
    EXPECT_EQ(VexaBusRead16(0x4fffe), 0x2222u);
    EXPECT_EQ(VexaBusRead16(0x50000), 0x3333u);
}

// A byte written to the data port fills both halves of a word, so 0x5a is stored as 0x5a5a. Had
// the write to 0xc00020 counted, 0xffff would be read back before 0x6677.
TEST_F(Bus, ReachesTheVdpInEveryWidth) {
    VexaBusWrite32(0xd8ff04, 0x40000000);  // write VRAM from 0, through a mirror
    VexaBusWrite32(0xc00000, 0x11223344);
    VexaBusWrite8(0xc00001, 0x5a);
    VexaBusWrite16(0xc00020, 0xffff);  // no port
    VexaBusWrite16(0xc00002, 0x6677);

    VexaBusWrite32(0xc00004, 0);  // read it back
    EXPECT_EQ(VexaBusRead32(0xc00000), 0x11223344u);
    EXPECT_EQ(VexaBusRead16(0xc00000), 0x5a5au);
    EXPECT_EQ(VexaBusRead8(0xc00001), 0x77u);
    EXPECT_EQ(VexaBusRead8(0xc00004), 0x34u);
}

TEST_F(Bus, OnlySomeWritesReachThePsg) {
    const auto z80_write = [](uint32_t address, uint32_t value) { VexaZ80Write8(address, value); };
    const struct {
        void (*write)(uint32_t, uint32_t);
        uint32_t address;
        bool heard;
    } cases[] = {
        {VexaBusWrite8, 0xc00011, true},   {VexaBusWrite8, 0xd8ff17, true},  {VexaBusWrite8, 0xc00010, false},
        {VexaBusWrite16, 0xc00010, false}, {VexaBusWrite8, 0xa0ff11, true},  {VexaBusWrite8, 0xa07f10, false},
        {VexaBusWrite16, 0xa07f10, true},  {VexaBusWrite8, 0xa07f19, false}, {z80_write, 0x7f17, true},
        {z80_write, 0x7f10, false},
    };
    // 0x9f silences the first channel with attenuation 15, and 0x93 would set it to 3, so the
    // value left tells whether the write arrived.
    for (const auto& c : cases) {
        for (const bool emulated : {true, false}) {
            VexaOptions = emulated ? kOptionPsg : 0;
            PsgWrite(0x9f);
            c.write(c.address, 0x93);
            EXPECT_EQ(first_psg_attenuation(), c.heard && emulated ? 3 : 15) << std::hex << c.address;
        }
    }
}

// The port is chosen by the low two address bits, so 0xa0c003 and 0x5ffc are mirrors. Ports 0 and
// 2 take a register number and the next port its value; registers of the second half are mirrored
// from 0x100. A word write passes its low byte.
TEST_F(Bus, BothCpusReachTheFmChip) {
    VexaBusWrite16(0xa04002, 0xffb0);
    VexaBusWrite8(0xa0c003, 0x15);
    VexaZ80Write8(0x5ffc, 0xb1);
    VexaZ80Write8(0x4001, 0x26);
    EXPECT_EQ(FmChip.saved.mirror[0x1b0], 0x15);
    EXPECT_EQ(FmChip.saved.mirror[0x0b1], 0x26);
    EXPECT_EQ(VexaSoundFlags, kSoundFmChanged);

    // The status is in the low byte of the word, so the byte at the even address reads 0.
    FmChip.timers.status = kFmStatusTimerB;
    EXPECT_EQ(VexaBusRead16(0xa04000), 2u);
    EXPECT_EQ(VexaBusRead8(0xa04000), 0u);
    EXPECT_EQ(VexaZ80Read8(0x4001), 2);

    // Without FM emulation writes are dropped, but the main CPU sees the two timer flags count
    // through every combination, so a loop that waits for one of them ends.
    VexaOptions = 0;
    VexaZ80Write8(0x4001, 0x07);
    EXPECT_EQ(FmChip.saved.mirror[0x0b1], 0x26);
    EXPECT_EQ(VexaZ80Read8(0x4001), 0);
    for (const uint32_t status : {0, 1, 2, 3, 0}) EXPECT_EQ(VexaBusRead8(0xa04001), status);
}

// A word write stores just its upper byte, and a word read repeats one byte in both halves. RAM
// recurs every 8 KB, so 0xa0a013 is offset 0x13. Once bit 8 of the bus request is clear, writes
// are dropped and reads give 0.
TEST_F(Bus, Z80RamAnswersOnlyWhileTheZ80IsStopped) {
    VexaBusWrite16(0xa00010, 0x1234);
    VexaBusWrite8(0xa0a013, 0x56);
    EXPECT_EQ(VexaBusRead32(0xa00010), 0x12120000u);
    EXPECT_EQ(VexaBusRead8(0xa00011), 0u);
    EXPECT_EQ(VexaBusRead8(0xa00013), 0x56u);
    EXPECT_EQ(VexaZ80Read8(0x2013), 0x56);
    EXPECT_EQ(VexaBusRead16(0xa06000), 0xffffu);

    VexaBusWrite16(kBusRequest, 0x0001);
    VexaBusWrite8(0xa00010, 0x99);
    EXPECT_EQ(VexaBusRead8(0xa00010), 0u);
    EXPECT_EQ(Vexa.zram[0x10], 0x12);
}

// Repeated reads of one address answer a rising count in place of RAM. Before 15 a zero is slipped
// in, hence 0 to 14, 0, 15, 16, with the byte doubled in words. Reading another address starts the
// count over, and the first read after it shows RAM again.
TEST_F(Bus, PollingASwitchedOffZ80SeesChangingAnswers) {
    Vexa.zram[0x100] = 0x5a;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(VexaBusRead8(0xa00100), 0x5au);

    VexaOptions &= ~kOptionZ80;
    for (uint32_t count = 0; count < 15; ++count) EXPECT_EQ(VexaBusRead8(0xa00100), count);
    for (const uint32_t answer : {0x0000, 0x0f0f, 0x1010}) EXPECT_EQ(VexaBusRead16(0xa00100), answer);
    VexaBusRead8(0xa00101);
    for (const uint32_t answer : {0x5a, 0, 1}) EXPECT_EQ(VexaBusRead8(0xa00100), answer);
}

// Nine writes shift in the bank, lowest bit first, and just bit 0 of each value counts. A one and
// eight zeros give bank 1, so 0xfffd shows ROM address 0xfffd. Nine ones give 0x1ff << 15 =
// 0xff8000, in work RAM.
TEST_F(Bus, Z80SeesTheBankThatWasShiftedIn) {
    for (const int bit : {1, 0, 0, 0, 0, 0, 0, 0, 0}) VexaZ80Write8(0x60ff, 0xfe | bit);
    EXPECT_EQ(VexaZ80Read8(0xfffd), 0x34);

    for (int bit = 0; bit < 9; ++bit) VexaBusWrite16(0xa06000, 1);
    VexaZ80Write8(0x8003, 0x77);
    EXPECT_EQ(VexaBusRead8(0xff8003), 0x77u);
}

TEST_F(Bus, StrayZ80AccessesAreLogged) {
    const CapturedLog log;
    EXPECT_EQ(VexaZ80Read8(0x6000), 0);
    VexaZ80Write8(0x7f04, 0x81);
    EXPECT_EQ(VexaZ80Context.port_in(0x1234), 0xff);
    EXPECT_EQ(log.text,
              "00000:000: z80 invalid r8 [006000] 00\n"
              "00000:000: z80 invalid w8 [007f04] 81\n"
              "00000:000: Z80 port 1234 read\n");
}

TEST_F(Bus, Z80GrantsItsBusAfterAMoment) {
    VexaBusWrite8(kBusRequest, 0);
    EXPECT_EQ(VexaBusRead16(kBusRequest), 0x8100u);
    EXPECT_EQ(VexaBusRead8(kBusRequest + 1), 1u);

    set_clock(1000);
    VexaBusWrite16(kBusRequest, 0x0100);
    set_clock(1010);
    VexaBusWrite8(kBusRequest, 1);  // asking again does not start the wait over
    // The lowest bit stays set from 1 to 19 cycles after the request at 1000 and clears at 20. Had
    // the request at 1010 counted, cycle 1020 would still read 0x81.
    for (const auto& [cycle, status] :
         {std::pair{1000, 0x80u}, {1001, 0x81u}, {1019, 0x81u}, {1020, 0x80u}}) {
        set_clock(cycle);
        EXPECT_EQ(VexaBusRead8(kBusRequest), status) << cycle;
    }
    // In a chunked frame the wait is left out: cycle 1010 would otherwise read 0x81.
    Vexa.m.scanline = kChunkedFrame;
    set_clock(1010);
    EXPECT_EQ(VexaBusRead8(kBusRequest), 0x80u);
}

TEST_F(Bus, Z80CatchesUpBeforeItStops) {
    set_clock(200);
    VexaBusWrite8(kBusRequest, 0);
    set_clock(1000);
    VexaBusWrite8(kBusRequest, 0);
    VexaBusWrite8(kBusRequest, 1);
    EXPECT_EQ(z80_cycles_run(), 376);  // 800 * 15/32, rounded up to a whole instruction

    // Bit 8 set leaves the Z80 where it is; bit 8 clear resets it, which takes its program counter
    // to 0.
    VexaBusWrite16(0xa11200, 0x0100);
    EXPECT_EQ(z80_cycles_run(), 376);
    VexaBusWrite16(0xa11200, 0x0001);
    EXPECT_EQ(z80_cycles_run(), 0);

    Vexa.m.z80Run = kZ80OwnsBus | kZ80InStep;
    // A line of 488 cycles ends with the slice at 1500, so this is 256 cycles into it, and 256 *
    // 15/32 = 120.
    set_clock(1500 - 488 + 256);
    VexaBusWrite8(kBusRequest, 1);
    EXPECT_EQ(z80_cycles_run(), 120);  // only the 256 cycles of this line
}

// The loop returns to address 0 because HL is 0. A frame of 312 lines gives 7137 turns; all
// million cycles would give 46875, which also fits in DE, so a missing limit would show.
TEST_F(Bus, Z80CatchesUpAFrameAtMost) {
    Vexa.zram[0] = 0x13;  // inc de; jp (hl): 10 cycles a turn
    Vexa.zram[1] = 0xe9;
    set_clock(0);
    VexaBusWrite8(kBusRequest, 0);
    set_clock(1'000'000);
    VexaBusWrite8(kBusRequest, 1);
    EXPECT_EQ(VexaZ80Context.de, 312 * 488 * 15 / 32 / 10);
}

}  // namespace
