/*
 * Checks what each CPU of the CD console sees at its addresses, mostly by writing through one bus
 * and reading back through the same bus, the other CPU's bus or the memory itself. Many accesses
 * straddle the end of a region, to show whether each half wraps, is dropped or reaches the next
 * region.
 */
#include "core/save_ram.h"
#include "core/z80_bus.h"
#include "tests/core/cd/cd_console.h"

namespace {

using CdMainBus = CdConsole;
using CdSubBus = CdConsole;

TEST_F(CdMainBus, ShowsTheBiosAndTheConsolesOwnDevices) {
    boot(Cartridge(kBiosSize).words(0x1fffc, {0x1234, 0x5678}));
    VexaCdMainWrite32(0x01fffc, 0);
    EXPECT_EQ(VexaCdMainRead32(0xff01fffd), 0x12345678);
    EXPECT_EQ(VexaCdMainRead8(0x01fffd), 0x34);

    VexaCdMainWrite32(0xe0fffe, 0xaabbccdd);
    EXPECT_EQ(VexaCdMainRead16(0xfffffe), 0xaabb);
    EXPECT_EQ(VexaCdMainRead8(0xff0001), 0xdd);

    VexaCdMainWrite16(0xa00010, 0x4321);
    EXPECT_EQ(VexaCdMainRead8(0xa00010), 0x43);
    EXPECT_EQ(VexaCdMainRead16(0xa10000), 0xa0a0);

    VexaCdMainWrite32(0xc00004, 0x40100000);
    VexaCdMainWrite16(0xc00000, 0xbeef);
    VexaCdMainWrite8(0xc00000, 0x5a);
    VexaCdMainWrite32(0xc00004, 0x00100000);
    EXPECT_EQ(VexaCdMainRead32(0xc00000), 0xbeef5a5a);
    EXPECT_EQ(VexaCdMainRead32(0x800000), 0);
}

TEST_F(CdMainBus, IsWhatTheZ80SeesThroughItsWindow) {
    // Bank 0x40 puts main address 0x200000 in the window, which the sub CPU sees at 0x080000.
    Vexa.m.z80Bank = 0x200000 >> 15;
    VexaZ80Write8(0x8003, 0x42);
    EXPECT_EQ(VexaCdSubRead8(0x080003), 0x42);
    EXPECT_EQ(VexaZ80Read8(0x8003), 0x42);
}

TEST_F(CdMainBus, ReachesABankOfPrgRamOnlyWhileTheSubCpuIsHeld) {
    // The low byte 0x80 selects bank 2, so main address 0x03fffe is PRG RAM 0x05fffe. The long's
    // second half falls outside the window and is lost.
    VexaCdMainWrite16(0xa12002, 0xff80);
    VexaCdMainWrite32(0x03fffe, 0x12345678);
    EXPECT_EQ(VexaCdSubRead32(0x05fffe), 0x12340000);

    start_sub_cpu({op::spin()});
    VexaCdMainWrite16(0x03fffe, 0xdead);
    EXPECT_EQ(VexaCdMainRead16(0x03fffe), 0);

    VexaCdMainWrite8(0xa12001, 3);
    EXPECT_EQ(VexaCdMainRead16(0x03fffe), 0x1234);
}

// The value 0x10 protects addresses below 0x1000, and the zero put in gate register 2 must not
// lift that. Of the long across the limit, only the lower half is stored.
TEST_F(CdSubBus, ProtectsTheStartOfPrgRamAsTheMainCpuSays) {
    VexaCdMainWrite8(0xa12002, 0x10);
    set_gate8(0x02, 0);
    VexaCdSubWrite8(0x000ffd, 0xff);
    VexaCdSubWrite32(0x000ffe, 0x12345678);
    EXPECT_EQ(VexaCdSubRead32(0x000ffc), 0);
    EXPECT_EQ(VexaCdSubRead16(0x001000), 0x5678);
}

// Each byte takes two addresses, and the RAM repeats every 0x4000, so 0xfe4003 is byte 1. A word
// read at 0xfe0022 joins bytes 0x11 and 0x12, with the later one on top.
TEST_F(CdSubBus, PacksBackupRamLowByteFirstAndMarksItChanged) {
    VexaCdSubWrite8(0xfe4003, 0x11);
    EXPECT_EQ(cd.bram[1], 0x11);
    EXPECT_TRUE(VexaSaveRam.changed);

    VexaCdSubWrite32(0xfe0020, 0xaabbccdd);
    EXPECT_EQ(Bytes(&cd.bram[0x10], &cd.bram[0x14]), (Bytes{0xbb, 0xaa, 0xdd, 0xcc}));
    EXPECT_EQ(VexaCdSubRead32(0xfe0020), 0xaabbccdd);
    EXPECT_EQ(VexaCdSubRead16(0xfe0022), 0xddaa);
    EXPECT_EQ(VexaCdSubRead8(0xfe0020), 0xbb);
}

// The first byte, 0xbb, lands in the last place, 0x1fff, and the other three go on from 0.
TEST_F(CdSubBus, WrapsAccessesAtTheEndOfBackupRam) {
    const Bytes following = bytes_of(cd.m);
    VexaCdSubWrite32(0xfe3ffe, 0xaabbccdd);
    EXPECT_EQ(bytes_of(cd.m), following);
    EXPECT_EQ(Bytes(&cd.bram[0], &cd.bram[3]), (Bytes{0xaa, 0xdd, 0xcc}));
    EXPECT_EQ(VexaCdSubRead16(0xfe3ffe), 0xaabb);
}

TEST_F(CdSubBus, ShowsABankOfSampleRamAndThePlayAddresses) {
    // Bank 0x0c starts at 0x0c * 0x1000 = 0xc000. Each sample takes two addresses and sits in the
    // low byte, so 0xff2004 is sample 2.
    VexaCdSubWrite8(0xff000f, 0x0c);
    VexaCdSubWrite16(0xff2004, 0xff5a);
    VexaCdSubWrite32(0xff7ffe, 0x11223344);
    EXPECT_EQ(cd.pcm_ram[0xc002], 0x5a);
    EXPECT_EQ(cd.pcm_ram[0xcfff], 0x22);
    EXPECT_EQ(cd.pcm_ram[0xc000], 0x44);
    EXPECT_EQ(VexaCdSubRead16(0xff2004), 0x005a);
    EXPECT_EQ(VexaCdSubRead32(0xff3ffe), 0x00220044);

    // A play address has 11 fraction bits below its 16 whole ones. A long read yields its bytes
    // one to a word, but a word read at 0xff003c yields both together. After channel 7 the reads
    // wrap to channel 0.
    cd.pcm.ch[7].addr = 0x1234 << 11;
    cd.pcm.ch[0].addr = 0xabcd << 11;
    EXPECT_EQ(VexaCdSubRead8(0xff003d), 0x34);
    EXPECT_EQ(VexaCdSubRead8(0xff003f), 0x12);
    EXPECT_EQ(VexaCdSubRead16(0xff003c), 0x1234);
    EXPECT_EQ(VexaCdSubRead32(0xff003c), 0x00340012);
    EXPECT_EQ(VexaCdSubRead32(0xff003e), 0x001200cd);
    EXPECT_EQ(VexaCdSubRead16(0xff001c), 0);
}

}  // namespace
