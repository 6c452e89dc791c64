/*
 * Walks through the emulator's root menu, and the screens it leads to, in whole runs of the
 * program. A test builds one chain of keys and shots, hands it to play(), which returns when the
 * program has ended, and then judges the shots by their text, cursor and colours. Expected labels
 * must match the program's own letter for letter. An action that has to end the program is proved
 * by a later shot that was never written.
 */
#include <filesystem>

#include "tests/platform/common/png_file.h"
#include "tests/system/menu_player.h"

namespace {

using RootMenu = MenuTest;

TEST_F(RootMenu, WithoutAGameItOffersFiveLinesAndTheLastOneQuits) {
    // With no game to go back to, B and SELECT must leave the menu open with the cursor still on
    // its first line. UP from there wraps round to the last.
    play(from_start()
             .tap("B")
             .tap("SELECT")
             .shot("first.png")
             .tap("UP")
             .shot("last.png")
             .tap("A")
             .shot("after.png"));
    EXPECT_TRUE(cursor_is_on("first.png", "Carregar nova ROM/ISO"));
    EXPECT_FALSE(shows("first.png", "Voltar ao Jogo"));
    EXPECT_FALSE(shows("first.png", "Patches"));
    EXPECT_TRUE(cursor_is_on("last.png", "Sair"));
    EXPECT_FALSE(file_exists("after.png"));
}

TEST_F(RootMenu, TheDarkenedGameLiesBehindItFromEdgeToEdge) {
    for (const bool wide : {true, false}) {
        write_file("game.bin", colour_game(wide).file());
        play(from_game().open_menu().tap("DOWN").shot("menu.png").tap("B").shot("back.png"), {"game.bin"});
        const Picture menu = read_picture("menu.png");
        // A narrow picture is 256 pixels wide and centred, which leaves 32 black columns on either
        // side.
        const int margin = wide ? 0 : 32;
        int stale = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                // The game's 224 lines are centred as well, in rows 8 to 231.
                const bool in_picture = y >= 8 && y < 232 && x >= margin && x < 320 - margin;
                // White counts as text only in rows 20 to 169; elsewhere it is stale like any
                // other wrong colour. The DOWN before the shot moves the cursor, so a mark left
                // behind in the wrong colour would be counted too.
                const bool text = menu.at(x, y) == 0xffff && y >= 20 && y < 170;
                stale += !text && menu.at(x, y) != (in_picture ? kDarkRed : 0);
            }
        }
        EXPECT_EQ(stale, 0) << "wide: " << wide;
        EXPECT_TRUE(cursor_is_on("menu.png", "Salvar State"));
        EXPECT_EQ(colour_of("back.png"), kRed);
    }
}

TEST_F(RootMenu, AButtonHeldSinceTheGameChoosesNothing) {
    // If the held A counted, it would choose the first line and close the menu, and the shot would
    // have no cursor.
    play(from_game().down("A").tap("SELECT").wait(600).up("A").wait(200).shot("menu.png"), {"game.bin"});
    EXPECT_TRUE(cursor_is_on("menu.png", "Voltar ao Jogo"));
}

TEST_F(RootMenu, ResetsTheGame) {
    Walk walk = from_game();
    // RIGHT turns the game green, so red after the reset shows that it began anew.
    walk.tap("RIGHT").shot("before.png");
    play(walk.open_menu().choose(kReset).shot("after.png"), {"game.bin"});
    EXPECT_EQ(colour_of("before.png"), kGreen);
    EXPECT_EQ(colour_of("after.png"), kRed);
}

TEST_F(RootMenu, WearsTheSkin) {
    write_file("skin/background.png", plain_png_file(320, 240, 3, 0x40));
    write_text("skin/skin.txt", "text_color=ffff00\nselection_color=0000ff\n");
    // Going into the options and back leaves the cursor on their line, which puts the selection's
    // bar behind the text looked for.
    play(from_start().choose(kOptions).tap("B").shot("menu.png"));
    const Picture menu = read_picture("menu.png");
    // The background's grey of 0x40 in RGB565; likewise ffff00 becomes 0xffe0.
    EXPECT_EQ(menu.at(0, 0), 0x4208);
    const auto line = find_text(menu, "Mudar opcoes");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->colour, 0xffe0);
    EXPECT_EQ(menu.at(200, line->y), kBlue);
}

TEST_F(RootMenu, ShowsWhyALoadFailedUntilTheNextKey) {
    write_text("short.bin", "not a game");
    play(from_start().shot("failed.png").tap("DOWN").shot("later.png"), {"short.bin"});
    EXPECT_TRUE(shows("failed.png", "Not a ROM selected."));
    // The reason for the failure has to replace the loading screen, not be drawn over it.
    EXPECT_FALSE(shows("failed.png", "Carregando!"));
    EXPECT_FALSE(shows("later.png", "Not a ROM selected."));
}

TEST_F(RootMenu, AfterAFailedLoadItLiesOverTheGameThatIsStillThere) {
    write_text("game.gmv", "not a movie");
    // The browser lists game.bin first, so DOWN and A pick the broken movie.
    play(from_game().open_menu().choose(kLoadRom).tap("DOWN").tap("A").shot("failed.png"), {"game.bin"});
    EXPECT_TRUE(shows("failed.png", "Invalid GMV file."));
    // The movie's name would still be seen if the browser had not been cleared away.
    EXPECT_FALSE(shows("failed.png", "game.gmv"));
    EXPECT_EQ(colour_of("failed.png"), kDarkRed);
}

TEST_F(RootMenu, SwitchesACheatOnAndOff) {
    write_text("game.bin.pat", "000500:1234 Nothing\n000400:0E00 Blue sky\n");
    Walk walk = from_game().open_menu().choose(kPatches);
    // The second patch writes blue to the word that holds the game's colour; the first changes
    // nothing that is seen. After A has switched it on, RIGHT and A lead out of the list, and B
    // returns to the game.
    walk.tap("DOWN").tap("A").shot("list.png").tap("RIGHT").tap("A").shot("root.png").tap("B").shot("on.png");
    // Two steps up from the top wrap past the last line to the same patch, and two B presses go
    // back through the root menu to the game.
    walk.open_menu().choose(kPatches).tap("UP", 2).tap("A").tap("B", 2).shot("off.png");
    play(walk, {"game.bin.pat"});
    EXPECT_TRUE(shows("list.png", "OFF Nothing"));
    EXPECT_TRUE(cursor_is_on("list.png", "ON  Blue sky"));
    EXPECT_TRUE(shows("root.png", "Patches aplicado"));
    EXPECT_EQ(colour_of("on.png"), kBlue);
    EXPECT_EQ(colour_of("off.png"), kRed);
}

TEST_F(RootMenu, LeadsToTheCreditsAndTheDebugScreen) {
    Walk walk = from_game().open_menu().choose(kCredits);
    walk.wait(400).shot("credits.png").tap("B");
    // R opens the debug screen while L is held down; A then returns to the root menu, whose cursor
    // has not moved.
    walk.down("L").tap("R").up("L").shot("debug.png").tap("A").shot("root.png");
    play(walk, {"game.bin"});
    EXPECT_TRUE(shows("credits.png", "Vexamond 1.0 (c) 2026 the Vexamond developers"));
    EXPECT_TRUE(shows("credits.png", "libpng"));
    EXPECT_TRUE(shows("debug.png", "mode set 1:"));
    EXPECT_TRUE(cursor_is_on("root.png", "Creditos"));
}

// The end of a script is a request to quit; a screen that missed it would never end.
TEST_F(RootMenu, QuittingLeavesEveryScreenWithoutActing) {
    write_text("game.bin.pat", "000400:0E00 Blue sky\n");
    const auto into = [](RootLine line) { return from_game().open_menu().choose(line); };
    // Each walk stops on another screen, some with A or RIGHT still held and some on a line that
    // would write a file if quitting were taken for a choice.
    const Script walks[] = {
        from_game().open_menu().down("A").wait(200),
        from_game().open_menu().down("L").tap("R"),
        into(kSaveState).tap("DOWN"),
        into(kLoadRom),
        into(kOptions).go_to(kStoreForGameLine),
        into(kOptions).go_to(kClockLine).down("RIGHT").wait(200),
        into(kOptions).go_to(kCdLine).tap("A"),
        into(kOptions).go_to(kAdvancedLine).tap("A"),
        into(kControls),
        into(kControls).tap("DOWN").tap("A"),
        into(kCredits),
        into(kPatches),
    };
    for (const Script& walk : walks) {
        EXPECT_FALSE(play(walk, {"game.bin.pat"}).printed("Selecione arquivo"));
        // The folders are made by the program, not by this test. Any state or configuration in
        // them means that leaving a screen acted; the walk's text tells which one.
        EXPECT_TRUE(std::filesystem::is_empty("mds") && std::filesystem::is_empty("cfg")) << walk.text;
    }
}

}  // namespace
