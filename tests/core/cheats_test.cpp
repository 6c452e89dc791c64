/*
 * Loads small patch files written to a scratch folder and checks the list they leave in
 * VexaCheatList and VexaCheatCount. The patching tests insert a cartridge, load the codes, read
 * the originals and then apply, and look at the result over the bus, in one case after a frame has
 * run. The list is global, so the fixture frees it when a test ends.
 */
#include "core/cheats.h"

#include <gtest/gtest.h>

#include "core/bus.h"
#include "tests/support/console.h"

namespace {

struct Cheats : testing::Test, Console {
    ~Cheats() override { VexaCheatFree(); }

    static void load(const std::string& text) {
        write_text("game.pat", text);
        EXPECT_EQ(VexaCheatLoad("game.pat"), 0);
    }

    ScratchFolder folder;
};

TEST_F(Cheats, DecodeBothKindsOfCode) {
    const struct {
        const char* code;
        uint32_t address;
        uint16_t value;
    } cases[] = {
        {"AJKT-AAAA", 0x001300, 0x0002}, {"ajktaaaa", 0x001300, 0x0002},  {"OOOO-IIII", 0x6badf7, 0xdbb5},
        {"0000-1111", 0x6badf7, 0xdbb5}, {"12345:678", 0x012345, 0x0678}, {"FFffFF:FFFE", 0xffffff, 0xfffe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        load(c.code);
        ASSERT_EQ(VexaCheatCount, 1);
        EXPECT_STREQ(VexaCheatList[0].text, c.code);
        EXPECT_STREQ(cheat_description(VexaCheatList[0]), "");
        EXPECT_EQ(VexaCheatList[0].address, c.address);
        EXPECT_EQ(VexaCheatList[0].value, c.value);
    }
}

TEST_F(Cheats, SkipLinesThatHoldNoCode) {
    for (const char* text :
         {"", " AJKT-AAAA", "# comment", "oooo-iiii", "AJKT-AAAQ", "AJKT+AAAA", "FFFFFF:FFFF", "1234567:12",
          "123:12345", "ABCD:123", "123:456", "12345G:678", "123456:1:2", "\xff\xfe\xfd\xfc-AAAA"}) {
        load(std::string(text) + "\n");
        EXPECT_EQ(VexaCheatCount, 0) << text;
        EXPECT_EQ(VexaCheatList, nullptr);
    }
}

TEST_F(Cheats, KeepTheirDescriptionsTrimmedAndCut) {
    // A line longer than 255 characters goes on as the next line.
    load("AJKT-AAAA\t\tx  y  \r\n123456:7890 " + std::string(243, 'd') + "AJKTAAAA rest\n");
    // The second line's 12 leading characters and 243 d's make exactly 255, so AJKTAAAA begins the
    // next piece and is decoded as a third code.
    ASSERT_EQ(VexaCheatCount, 3);
    EXPECT_STREQ(cheat_description(VexaCheatList[0]), "x  y");
    EXPECT_EQ(cheat_description(VexaCheatList[1]), std::string(51, 'd'));
    EXPECT_STREQ(cheat_description(VexaCheatList[2]), "rest");

    EXPECT_EQ(VexaCheatLoad("missing.pat"), -1);
    EXPECT_EQ(VexaCheatCount, 0);
}

TEST_F(Cheats, PatchAndRestoreTheCartridge) {
    insert(Cartridge().words(0x1000, {0xaaaa}));
    // Both codes hit the word at 0x1000, as an odd address patches the even word below it.
    // Lowercase auto leaves a code inactive.
    load("001001:1111 lives AUTO\n001000:2222 auto\n");
    VexaCheatReadOriginals();
    VexaCheatApply();
    EXPECT_EQ(VexaBusRead16(0x1000), 0x1111u);  // the inactive code does not undo the earlier one

    VexaCheatList[0].active = 0;
    VexaCheatList[1].active = 1;
    VexaCheatApply();
    EXPECT_EQ(VexaBusRead16(0x1000), 0x2222u);

    // Both originals were read before a patch was in place, so switching the last code off brings
    // back 0xaaaa, not 0x1111.
    VexaCheatList[1].active = 0;
    VexaCheatApply();
    EXPECT_EQ(VexaBusRead16(0x1000), 0xaaaau);
}

TEST_F(Cheats, ReachCodeThatRunsFromTheBankAfterTheImage) {
    insert(Cartridge().program({op::jump(0x11000)}).code(0x1000, {op::write16(0xff0000, 1), op::spin()}));
    // 0x1002 holds the immediate operand of the write, so 0x99 reaches RAM instead of 1 when the
    // fetch from 0x11002 sees the patch.
    load("001002:0099 AUTO\n");
    VexaCheatReadOriginals();
    VexaCheatApply();
    run_frames(1);
    EXPECT_EQ(VexaBusRead16(0xff0000), 0x99u);
}

TEST_F(Cheats, WriteRamOnlyWhileActive) {
    insert(Cartridge());
    load("FF0010:1234 AUTO\nFF0020:5678\n");
    VexaCheatReadOriginals();
    VexaBusWrite16(0xff0020, 0x4444);
    VexaCheatApply();
    EXPECT_EQ(VexaBusRead16(0xff0010), 0x1234u);
    EXPECT_EQ(VexaBusRead16(0xff0020), 0x4444u);
}

}  // namespace
