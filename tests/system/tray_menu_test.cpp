/*
 * Tests the menu that appears when a CD system closes its tray, using a small BIOS that does so
 * right after it starts. The fixture writes that BIOS and three disc files; each walk first waits
 * for the menu, which opens without a key. Shots tell what was on the screen, and the name of a
 * saved state tells which disc counts as current.
 */
#include "tests/system/menu_player.h"

namespace {

// Shows a red screen and starts the sub CPU, which closes the tray.
Cartridge tray_closing_bios() {
    constexpr uint32_t kSubControl = 0xa12001;
    constexpr uint32_t kSubRam = 0x20000;
    constexpr uint32_t kSubProgram = 0x600;
    constexpr uint32_t kSubEntry = 8;
    Cartridge bios(0x20000);
    // A 68000 takes its stack pointer and start address from the first eight bytes of memory. The
    // entry is 8 because this block is copied to the start of the sub CPU's own RAM.
    bios.words(kSubProgram, {0, 0x8000, 0, kSubEntry});
    bios.code(kSubProgram + kSubEntry, {op::write8(0xff8042, 0x0c), op::write8(0xff804b, 0), op::spin()});
    const Words copy_sub_program = {0x41f8, kSubProgram, 0x43f9, op::high(kSubRam), 0, 0x700f,
                                    0x32d8, 0x51c8,      0xfffc};
    // Writing 2 to the control byte gives the main CPU access to that RAM, so the copy must come
    // between it and the 1 that lets the sub CPU run.
    return bios.program({op::set_vdp_register(1, 0x44), op::write32(0xc00004, 0xc0000000),
                         op::write16(0xc00000, 0x000e), op::write8(kSubControl, 2), copy_sub_program,
                         op::write8(kSubControl, 1), op::spin()});
}

// In these tests L saves a state, whose name tells which disc the program takes to be running.
class TrayMenu : public MenuTest {
protected:
    TrayMenu() {
        write_file("us_scd2_9306.bin", tray_closing_bios().file());
        std::string disc = "SEGADISCSYSTEM";
        // The rest of the 16 sectors is zeros. Both images are equal, so just their names tell
        // them apart; the third file lacks the signature.
        disc.resize(16 * 2048);
        write_text("discs/1.iso", disc);
        write_text("discs/2.iso", disc);
        write_text("discs/3.bin", "no disc");
    }

    Script walk = Script().wait(500);
};

TEST_F(TrayMenu, ADiscLoadsWithASecondBar) {
    play(Script().wait(50).shot("loading.png"), {"discs/1.iso"});
    EXPECT_TRUE(shows("loading.png", "/us_scd2_9306.bin"));
    EXPECT_TRUE(shows("loading.png", "Processsando imagem do cd / MP3s"));
    EXPECT_TRUE(shows("loading.png", "discs/1.iso"));
    const Picture loading = read_picture("loading.png");
    // The first bar has reached the right edge; the second has begun at the left but not arrived
    // there, so the shot was taken in the middle of loading the disc.
    EXPECT_EQ(loading.at(319, 20), 0xffff);
    EXPECT_EQ(loading.at(0, 57), 0xffff);
    EXPECT_EQ(loading.at(319, 57), 0);
}

TEST_F(TrayMenu, SwapsTheDisc) {
    // In the browser DOWN goes from the running disc to 2.iso, and L then saves under the new
    // name.
    walk.shot("tray.png").tap("A").tap("DOWN").tap("A").wait(200).shot("game.png").tap("L");
    play(walk, {"discs/1.iso"});
    EXPECT_TRUE(cursor_is_on("tray.png", "Carregar nova imagem do CD"));
    EXPECT_EQ(colour_of("game.png"), kRed);
    EXPECT_TRUE(file_exists("mds/2.mds.gz"));
}

TEST_F(TrayMenu, ARefusedFileDoesNotRenameTheSaves) {
    // Two lines down is the file without a signature. After the refusal the tray is closed empty,
    // yet the state must still carry the first disc's name.
    walk.tap("A").tap("DOWN", 2).tap("A").shot("refused.png").tap("UP").shot("empty.png").tap("A").tap("L");
    EXPECT_TRUE(play(walk, {"discs/1.iso"}).printed("Carregar falhou, invalida Imagem de cd?\n"));
    EXPECT_TRUE(shows("refused.png", "Carregar falhou, invalida Imagem de cd?"));
    EXPECT_TRUE(cursor_is_on("empty.png", "Nada inserido"));
    EXPECT_TRUE(file_exists("mds/1.mds.gz"));
}

TEST_F(TrayMenu, QuittingLeavesItAndItsBrowser) {
    play(walk.tap("A").tap("DOWN"), {"discs/1.iso"});
    // The browser's cursor stood on 2.iso, but quitting there must not make it the last game.
    EXPECT_STREQ(stored_config("vexaconfig.bin").lastRomPath, "discs/1.iso");
}

}  // namespace
