/*
 * Drives the menu's file browser with scripted keys and judges it by screenshots and printed
 * lines. A test lays out files, builds a Walk of key presses and shots, hands it to play, and then
 * looks at the pictures for the cursor, texts and colours. Since the shots are examined after the
 * run, each needs a file name of its own.
 */
#include <filesystem>

#include "tests/system/menu_player.h"

namespace {

using Browser = MenuTest;

TEST_F(Browser, LeadsToAGameAndOpensOnItTheNextTime) {
    write_text("!new/a.gmv", "");
    write_text("!new/b.dat", "");
    write_file("!new/Ação.BIN", colour_game().file());
    Walk walk = from_start().choose(kLoadRom);
    walk.shot("top.png").tap("A").tap("DOWN").shot("inside.png").tap("A").shot("game.png");
    // The printed path keeps the accents of the name on disk, while the list shows the letters
    // without them.
    EXPECT_TRUE(play(walk).printed("Selecione arquivo " + folder.path() + "/!new/Ação.BIN\n"));
    EXPECT_TRUE(cursor_is_on("top.png", "/!new"));
    EXPECT_EQ(colour_of("game.png"), kRed);
    const std::pair<const char*, uint16_t> colours[] = {
        {"/..", 0xfff6}, {"Acao.BIN", 0xbdff}, {"a.gmv", 0xaff5}, {"b.dat", 0xffff}};
    const Picture inside = read_picture("inside.png");
    for (const auto& [name, colour] : colours) {
        // A name that is not found is compared as a default SeenText, so the optional is never
        // read while empty.
        EXPECT_EQ(find_text(inside, name).value_or(SeenText{}).colour, colour) << name;
    }

    // A second run with no file given: the browser opens on the last game, UP reaches "/.." and A
    // climbs to the folder above.
    play(from_start()
             .choose(kLoadRom)
             .shot("again.png")
             .tap("UP")
             .tap("A")
             .shot("up.png")
             .tap("B")
             .shot("out.png"));
    EXPECT_TRUE(cursor_is_on("again.png", "Acao.BIN"));
    EXPECT_TRUE(shows("up.png", "game.bin"));
    EXPECT_TRUE(shows("out.png", "Mudar opcoes"));
}

class LongFolder : public MenuTest {
protected:
    // The game that was started is 00.bin, on the line after "..".
    LongFolder() {
        write_file("roms/00.bin", colour_game().file());
        // The leading zero makes the order of the names that of the numbers. With "/.." the list
        // has 41 lines.
        for (int n = 1; n < 40; ++n)
            write_text((n < 10 ? "roms/0" : "roms/") + std::to_string(n) + ".bin", "");
    }

    Walk walk = from_game().open_menu().choose(kLoadRom);
};

TEST_F(LongFolder, JumpsStopAtTheEndsAndStepsGoRound) {
    // LEFT and RIGHT jump 10 lines, L and R 24: 00 to 10, then 34, then a stop at 39 instead of
    // 44. The single steps wrap from 39 to "/.." and back. From 05 the last L stops at "/..",
    // which the A after the loop then opens.
    const std::pair<const char*, std::string> moves[] = {
        {"RIGHT", "10.bin"}, {"R", "34.bin"},    {"RIGHT", "39.bin"}, {"DOWN", "/.."},
        {"UP", "39.bin"},    {"LEFT", "29.bin"}, {"L", "05.bin"},     {"L", "/.."},
    };
    int shot = 0;
    for (const auto& move : moves) walk.tap(move.first).shot(std::to_string(shot++) + ".png");
    play(walk.tap("A").shot("up.png"), {"roms/00.bin"});
    shot = 0;
    for (const auto& move : moves) EXPECT_TRUE(cursor_is_on(std::to_string(shot++) + ".png", move.second));
    EXPECT_TRUE(shows("up.png", "/mds")) << "a relative path leads up to the folder that holds it";
}

// At 336 MHz the repeats come after 300, 300, 252, 252, 126, 126, and from then on 151 ms.
TEST_F(LongFolder, AHeldKeyRepeatsFasterAndStartsAfreshWhenReleased) {
    // The press itself is the first step. Repeats at 300, 600, 852, 1104, 1230, 1356, 1507 and
    // 1658 ms make nine steps by 1770, hence 09. The second hold steps at 0, 300 and 600 ms, hence
    // 12; at the fast pace it would have gone further.
    walk.hold("DOWN", 1770).wait(100).shot("long.png").hold("DOWN", 750).wait(100).shot("short.png");
    play(walk, {"roms/00.bin"});
    EXPECT_TRUE(cursor_is_on("long.png", "09.bin"));
    EXPECT_TRUE(cursor_is_on("short.png", "12.bin"));
}

TEST_F(Browser, RefusesAPathTooLongToHold) {
    // A link to its own folder makes the path as long as one likes.
    const std::string link(200, '!');
    const std::string name = std::string(250, 'x') + ".bin";
    // Each level adds a slash and 200 characters. From a start of 22 characters, (4095 - 22) / 201
    // gives 20 levels and a path of 4042. Fewer than 201 characters are then left, so the folder
    // still fits while the slash and the 254 characters of the file name never do.
    const int depth = static_cast<int>((4095 - (folder.path() + "/!").size()) / (link.size() + 1));
    write_file("!/" + name, colour_game().file());
    std::filesystem::create_directory_symlink(".", "!/" + link);
    Walk walk = from_start().choose(kLoadRom);
    walk.tap("A");
    for (int level = 0; level < depth; ++level) walk.tap("DOWN").tap("A");
    // UP wraps from "/.." to the last line, the file; the link sorts before it.
    EXPECT_FALSE(play(walk.tap("UP").tap("A").shot("stays.png")).printed("Selecione arquivo"));
    EXPECT_TRUE(cursor_is_on("stays.png", name.substr(0, 51)));
    EXPECT_TRUE(shows("stays.png", "Caminho longo demais"));
}

// Every flip takes a millisecond, and the image is read in pieces of 256 KB.
TEST_F(Browser, ALoadShowsItsProgress) {
    write_file("roms/big.bin", Cartridge(0x80000).file());
    play(Script().wait(2).shot("half.png").wait(3).shot("done.png").wait(100), {"roms/big.bin"});
    EXPECT_TRUE(shows("half.png", "Carregando!"));
    EXPECT_TRUE(shows("half.png", "/big.bin"));
    const Picture half = read_picture("half.png");
    // One of the two pieces is in, so the bar on row 27 ends between x 159 and 160.
    EXPECT_EQ(half.at(159, 27), 0xffff);
    EXPECT_EQ(half.at(160, 27), 0);
    EXPECT_EQ(find_text(read_picture("done.png"), "Iniciando emulacao...").value_or(SeenText{}).y, 30);
}

}  // namespace
