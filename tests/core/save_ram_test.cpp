/*
 * Checks how save memory is set up from the cartridge header, told apart on first use, and reached
 * through the bus. insert() fills VexaSaveRam and Vexa.m.sramReg, and the tests then make bus
 * accesses and look at both. In sramReg, 0x01 maps the memory, 0x02 blocks writes, 0x04 stands for
 * EEPROM and 0x10 for a kind that is known.
 */
#include "core/save_ram.h"

#include <gtest/gtest.h>

#include <array>

#include "core/bus.h"
#include "tests/support/captured_log.h"
#include "tests/support/console.h"

namespace {

constexpr uint32_t kControl = 0xa130f1;

struct SaveRam : testing::Test, Console {};

TEST_F(SaveRam, WindowAndBufferFollowTheHeader) {
    // Battery RAM is widened to whole words: 0x200001 to 0x20fffe becomes 0x200000 to 0x20ffff. An
    // end loses its top byte, so 0x7f207fff gives 0x207fff, while 0x1000001 gives 1, which lies
    // below the start and leads to the default window. A small window still gets a buffer of
    // 0x2000 bytes, but its file has only the window's length.
    const struct {
        const char* name;
        Cartridge cartridge;
        uint32_t start, end, buffer, file;
        uint8_t control;
    } cases[] = {
        {"none", Cartridge(), 0x200000, 0x203fff, 0x4000, 0x4000, 0x01},
        {"RAM", Cartridge().battery_ram(0x200001, 0x20fffe), 0x200000, 0x20ffff, 0x10000, 0x10000, 0x11},
        {"small", Cartridge().battery_ram(0x200001, 0x2003ff), 0x200000, 0x2003ff, 0x2000, 0x400, 0x11},
        {"backwards", Cartridge().battery_ram(0x300000, 0x200000), 0x200000, 0x203fff, 0x4000, 0x4000, 0x11},
        {"2 GB", Cartridge().battery_ram(0x200000, 0x7f207fff), 0x200000, 0x207fff, 0x8000, 0x8000, 0x11},
        {"wraps", Cartridge().battery_ram(0xffff00, 0x1000001), 0x200000, 0x203fff, 0x4000, 0x4000, 0x11},
        {"EEPROM", Cartridge().eeprom(0x200001, 0x200001), 0x200000, 0x200001, 0x2000, 0x2000, 0x14},
        {"EEPROM by title", Cartridge().title("RINGS OF POWER").battery_ram(0x200000, 0x200001), 0x200000,
         0x200000, 0x2000, 0x2000, 0x14},
        {"wide EEPROM", Cartridge().title("MICRO MACHINES II"), 0x300000, 0x380001, 0x4000, 0x2000, 0x14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        insert(c.cartridge);
        EXPECT_EQ(VexaSaveRam.start, c.start);
        EXPECT_EQ(VexaSaveRam.end, c.end);
        EXPECT_EQ(VexaSaveRam.size, c.buffer);
        EXPECT_EQ(save_ram_file_size(), c.file);
        EXPECT_EQ(Vexa.m.sramReg, c.control);
    }
}

TEST_F(SaveRam, KnownTitlesGetTheirWiring) {
    using Wiring = std::array<int, 5>;  // type, line select, SCL bit, SDA in, SDA out
    // NBA JAM is also the beginning of a longer title, which must get its own wiring. The checksum
    // counts only with a blank title: OTHER with 0xcee0 keeps the default. cell samples the
    // buffer's fill at its last byte.
    const struct {
        const char* title;
        uint16_t checksum;
        Wiring wiring;
        uint8_t cell;
    } cases[] = {
        {"COLLEGE SLAM", 0, {3, 2, 0, 0, 0}, 0},
        {"NBA JAM TOURNAMENT EDITION", 0, {2, 2, 0, 0, 0}, 0},
        {"NBA JAM", 0, {2, 0, 1, 0, 1}, 0},
        {"NHLPA Hockey '93", 0, {0, 0, 6, 7, 7}, 0},
        {"MICRO MACHINES II", 0, {2, 0, 1, 0, 7}, 0xff},
        {"RUMA TESK'S SOCCER", 0, {0, 3, 1, 0, 0}, 0xff},
        {"        ", 0xcee0, {2, 0, 1, 0, 7}, 0},
        {"        ", 0xcee1, {0, 3, 1, 0, 0}, 0},
        {"OTHER", 0xcee0, {0, 3, 1, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        insert(Cartridge().title(c.title).checksum(c.checksum));
        const save_ram_desc& ram = VexaSaveRam;
        EXPECT_EQ((Wiring{ram.eepromType, ram.lineSelect, ram.sclBit, ram.sdaInBit, ram.sdaOutBit}),
                  c.wiring);
        EXPECT_EQ(ram.data[ram.size - 1], c.cell);
    }
}

TEST_F(SaveRam, FirstUseTellsTheKind) {
    insert(Cartridge());
    // Neither an odd byte read nor a word read settles the kind; the odd byte write below does.
    VexaBusRead8(0x200001);
    VexaBusRead16(0x200010);
    EXPECT_EQ(Vexa.m.sramReg, 0x01);
    VexaBusWrite8(0x200001, 0);
    EXPECT_EQ(Vexa.m.sramReg & 0x14, 0x14);
    EXPECT_EQ(VexaSaveRam.end, 0x200001u);

    // As after loading a state from before that write: the file must not shrink to two bytes.
    Vexa.m.sramReg = 0x01;
    EXPECT_GE(save_ram_file_size(), kEepromSize);

    insert(Cartridge());
    VexaBusRead8(0x200002);
    EXPECT_EQ(Vexa.m.sramReg, 0x11);

    insert(Cartridge());
    // Created after insert(), so that the text holds only what these accesses log.
    const CapturedLog log;
    VexaBusWrite16(0x200010, 0x1234);
    EXPECT_EQ(VexaBusRead16(0x200010), 0x1234u);
    EXPECT_EQ(log.text,
              "00000:000: sram w16 [200010] 1234 @ 000200\n"
              "00000:000: normal sram detected.\n"
              "00000:000: sram r16 [200010] 1234 @ 000200\n");
}

TEST_F(SaveRam, KeepsBytesInBusOrderAndNotesChanges) {
    insert(Cartridge().battery_ram(0x200000, 0x20ffff));
    // A byte write of the value already there is no change, but the word write below counts even
    // though it puts zeros over zeros.
    VexaBusWrite8(0x200001, 0);
    EXPECT_FALSE(VexaSaveRam.changed);
    VexaBusWrite8(0x200001, 0xaa);
    EXPECT_TRUE(VexaSaveRam.changed);
    VexaSaveRam.changed = 0;
    VexaBusWrite16(0x200006, 0);
    EXPECT_TRUE(VexaSaveRam.changed);
    VexaBusWrite32(0x200002, 0x11223344);
    EXPECT_EQ(Bytes(&VexaSaveRam.data[0], &VexaSaveRam.data[6]), (Bytes{0, 0xaa, 0x11, 0x22, 0x33, 0x44}));

    // Only the low two bits are taken over and 0x10 stays, which makes 0x13. The next two writes
    // are blocked; the reset lifts the block and keeps the contents.
    VexaBusWrite8(kControl, 0xff);
    EXPECT_EQ(Vexa.m.sramReg, 0x13);
    VexaBusWrite8(0x200001, 0);
    VexaBusWrite16(0x200002, 0);
    VexaCoreReset(1);
    EXPECT_EQ(VexaBusRead32(0x200000), 0x00aa1122u);
    EXPECT_EQ(Vexa.m.sramReg, 0x11);
}

TEST_F(SaveRam, HidesBehindALargeRomUntilMapped) {
    insert(Cartridge(0x210000).battery_ram(0x200000, 0x2000ff).words(0x2000fe, {0x1234, 0x5678}));
    // This write lands in the RAM although reads still give the ROM. The 0xaa appears once the
    // byte write to kControl maps the RAM; the word write before it does not.
    VexaBusWrite8(0x2000ff, 0xaa);
    VexaBusWrite16(kControl - 1, 1);
    EXPECT_EQ(VexaBusRead16(0x2000fe), 0x1234u);
    VexaBusWrite8(kControl, 1);
    EXPECT_EQ(VexaBusRead16(0x2000fe), 0x00aau);
    EXPECT_EQ(VexaBusRead8(0x2000ff), 0xaau);
    EXPECT_EQ(VexaBusRead16(0x200100), 0x5678u);
}

TEST_F(SaveRam, NoAccessReachesPastTheBuffer) {
    insert(Cartridge().battery_ram(0x200000, 0x203fff));
    // The first word fills the last two bytes of the buffer. The second lies outside, is dropped
    // and reads as 0xffff.
    VexaBusWrite32(0x203ffe, 0x11223344);
    EXPECT_EQ(VexaBusRead32(0x203ffe), 0x1122ffffu);

    // A savestate can call the widest EEPROM window battery RAM.
    insert(Cartridge().title("MICRO MACHINES II"));
    Vexa.m.sramReg = kSramDetected | kSramMapped;
    // The window reaches up to 0x380001, but the buffer has 0x4000 bytes, so 0x304000 is the first
    // address past it.
    VexaBusWrite32(0x37fffe, 0);
    VexaBusWrite8(0x304000, 0);
    EXPECT_EQ(VexaBusRead32(0x37fffe), 0xffffffffu);
    EXPECT_FALSE(VexaSaveRam.changed);
    EXPECT_EQ(save_ram_file_size(), 0x4000u);

    VexaSaveRam.release();  // as when memory was short
    VexaBusWrite8(0x300000, 0);
    EXPECT_EQ(VexaBusRead8(0x300000), 0xffu);
    EXPECT_EQ(save_ram_file_size(), 0u);
}

}  // namespace
