/*
 * Checks what hard and soft resets leave in the Mega-CD's memories and registers and in the RAM
 * cartridge. Tests change the state and then call VexaCoreReset() with 1 for a hard reset or 0 for
 * a soft one. A hard reset clears the memories and formats the backup RAM, while a soft one keeps
 * them and puts the registers back. The cartridge tests set VexaOptions before the reset, because
 * the option takes effect there.
 */
#include <algorithm>

#include "core/cd/drive.h"
#include "core/save_ram.h"
#include "tests/core/cd/cd_console.h"

namespace {

using CdReset = CdConsole;

TEST_F(CdReset, HardResetLeavesAFormattedEmptyBackupRam) {
    cd.bram[5] = cd.pcm_ram[5] = 1;
    cd.prg_ram[5] = cd.word_ram2M[5] = 1;
    VexaCoreReset(1);

    Bytes expected(0x2000);
    std::fill_n(&expected[0x1fc0], 11, '_');
    expected[0x1fcf] = 0x40;
    expected[0x1fd1] = expected[0x1fd3] = expected[0x1fd5] = expected[0x1fd7] = 0x7d;
    std::copy_n("SEGA_CD_ROM", 11, &expected[0x1fe0]);
    expected[0x1fec] = 1;
    std::copy_n("RAM_CARTRIDGE___", 16, &expected[0x1ff0]);
    EXPECT_EQ(bytes_of(cd.bram), expected);
    EXPECT_EQ(cd.pcm_ram[5] + cd.prg_ram[5] + cd.word_ram2M[5], 0);
}

TEST_F(CdReset, SoftResetKeepsMemoriesAndDiscButNoRegister) {
    insert_disc(4);
    start_sub_cpu({op::spin()});
    command_drive("30000200");
    // Written while word RAM is still whole. The next write splits it into two banks, and the
    // reset must join them again for index 5 to hold 7.
    cd.word_ram2M[5] = 7;
    set_gate8(0x03, 0x04);
    set_gate8(0x33, 0x3e);
    VexaCdSubWrite8(0xff000f, 0x80);
    VexaCdMainWrite16(0xa12006, 0xfd0c);
    cd.bram[0x1fff] = cd.pcm_ram[5] = 7;
    cd.prg_ram[0x9000] = 7;
    VexaCoreReset(0);

    EXPECT_EQ(cd.bram[0x1fff] + cd.pcm_ram[5] + cd.prg_ram[0x9000] + cd.word_ram2M[5], 4 * 7);
    EXPECT_EQ(VexaCdMainRead32(0xa12000), 0x00000001);
    // The low word of this vector is what 0xa12006 sets, so 0xffff shows that 0xfd0c is gone.
    EXPECT_EQ(VexaCdMainRead32(0x70), 0xffffffff);
    EXPECT_EQ(gate16(0x40), 0x000f);
    EXPECT_EQ(cd.pcm.control, 0);
    EXPECT_EQ(cd.scd.status, 0x400);
    EXPECT_EQ(cd.scd.flags, 0);
    EXPECT_EQ(cd.scd.lba, -150);
}

TEST_F(CdReset, SoftResetInOneMegabitModeShowsBothBanksInTheImage) {
    set_gate8(0x03, 0x04);  // the main CPU holds bank 0
    VexaCdMainWrite16(0x200002, 0x1111);
    VexaCdSubWrite16(0x0c0002, 0x2222);
    VexaCoreReset(0);

    // Word 1 of bank 0 and word 1 of bank 1 become words 2 and 3 of the joined image, at byte 4.
    EXPECT_EQ(VexaCdMainRead32(0x200004), 0x11112222);
    EXPECT_EQ(VexaCdSubRead32(0x080004), 0x11112222);
}

struct RamCartridge : CdConsole {
    static void reset(bool with_option, int hard) {
        VexaOptions = kDefaultOptions | (with_option ? kOptionCdRamCartridge : 0);
        VexaCoreReset(hard);
    }

    static void save_byte(uint8_t value) {
        // Bit 0 here is the write enable, without which the next write would be dropped.
        VexaCdMainWrite8(0x7fffff, 1);
        VexaCdMainWrite8(0x600021, value);
    }
};

TEST_F(RamCartridge, IsAbsentWithoutTheOption) {
    save_byte(0x5a);
    EXPECT_EQ(VexaCdMainRead16(0x400000), 0);
    EXPECT_EQ(VexaCdMainRead8(0x600021), 0);
    EXPECT_FALSE(VexaSaveRam.changed);
}

TEST_F(RamCartridge, HoldsOneByteAWordAndNeedsItsWriteEnable) {
    reset(true, 1);
    EXPECT_EQ(VexaCdMainRead8(0x400000), 0);
    EXPECT_EQ(VexaCdMainRead8(0x400001), 3);
    VexaCdMainWrite8(0x600021, 0x11);
    EXPECT_EQ(VexaCdMainRead8(0x600021), 0);
    EXPECT_FALSE(VexaSaveRam.changed);

    VexaCdMainWrite16(0x7ffffe, 0x0001);
    VexaCdMainWrite32(0x61fffc, 0x12345678);
    EXPECT_EQ(VexaCdMainRead16(0x7ffffe), 1);
    EXPECT_EQ(VexaCdMainRead32(0x61fffc), 0x00340078);
    EXPECT_EQ(VexaCdMainRead8(0x61fffe), 0x78);
    // The cartridge's bytes start at 0x2000 in the save memory: 0x2000 + 0x1ffff / 2 = 0x11fff.
    EXPECT_EQ(VexaSaveRam.data[0x11fff], 0x78);
    EXPECT_TRUE(VexaSaveRam.changed);
}

TEST_F(RamCartridge, KeepsItsGamesAcrossSoftResetsWhateverTheOptionSays) {
    reset(true, 0);
    save_byte(0x5a);
    // Switching the option off and resetting softly must not take the cartridge out, or its saved
    // games would be lost.
    for (const bool option : {true, false, true}) {
        reset(option, 0);
        EXPECT_EQ(VexaCdMainRead8(0x600021), 0x5a);
        EXPECT_TRUE(VexaSaveRam.changed);
    }
}

TEST_F(RamCartridge, NeverInheritsThePreviousGamesSaveMemory) {
    for (const bool option : {true, false}) {
        VexaSaveRam.allocate(0x4000);
        // This is where 0x600021 lands, 0x2000 + 0x21 / 2, so a leftover byte would show in the
        // read below.
        VexaSaveRam.data[0x2010] = 0x77;
        VexaSaveRam.start = 0x200000;
        VexaSaveRam.end = 0x203fff;
        reset(option, 1);
        EXPECT_EQ(VexaSaveRam.size, option ? 0x12000 : 0);
        EXPECT_EQ(VexaSaveRam.start + VexaSaveRam.end, 0);
        EXPECT_EQ(VexaCdMainRead8(0x600021), 0);
    }
}

}  // namespace
