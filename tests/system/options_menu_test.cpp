/*
 * Changes settings through the options menu and checks in shots, in the stored files and in later
 * runs which of them last. A test usually plays one walk that changes or stores something, then
 * another that opens the options afresh; the files left in the folder are all that links the two.
 * The order of the plays therefore matters, and a shot taken again under the same name replaces
 * the earlier one.
 */
#include <filesystem>

#include "core/machine.h"
#include "tests/system/menu_player.h"

namespace {

using OptionsMenu = MenuTest;

TEST_F(OptionsMenu, StoredSettingsAreThereAfterARestart) {
    Walk walk = from_start().choose(kOptions);
    walk.go_to(kRendererLine).tap("RIGHT");
    walk.go_to(kFpsLine).tap("A");
    // A steps forward like RIGHT. The list begins with Auto and 0, so three steps end at 2.
    walk.go_to(kFrameskipLine).tap("RIGHT").tap("A", 2);
    walk.go_to(kRegionLine).tap("RIGHT");
    walk.go_to(kClockLine).hold("RIGHT", 1500).wait(100);
    walk.go_to(kCdLine).tap("A").tap("DOWN", 6).tap("RIGHT").shot("cd.png").tap("DOWN", 3).tap("LEFT");
    walk.tap("DOWN").tap("A");
    walk.go_to(kAdvancedLine).tap("A").tap("DOWN").tap("A").shot("advanced.png").tap("Y");
    play(walk.go_to(kStoreLine).tap("A").shot("stored.png"));
    EXPECT_TRUE(shows_value("cd.png", "ReadAhead buffer", "256K"));
    EXPECT_TRUE(shows_value("advanced.png", "Emular Z80", "OFF"));
    EXPECT_TRUE(shows_value("advanced.png", "Nao guardar ROM usada na ultima vez", "OFF"));
    EXPECT_TRUE(shows("stored.png", "configuracao salvada"));
    const currentConfig_t stored = stored_config("vexaconfig.bin");
    // Three settings changed on three different screens meet in this one word, and the other bits
    // have to stay as they were.
    EXPECT_EQ(stored.coreOptions, (0xe0f & ~kOptionZ80) | kOptionFastRenderer | kOptionCdBetterSync);
    // Counted in units of 2K, the data of one CD sector: 128 of them are the 256K on the screen.
    EXPECT_EQ(stored.cdReadAhead, 128);

    play(from_start().choose(kOptions).shot("again.png"));
    EXPECT_TRUE(shows_value("again.png", "Renderizador:", "8bit rapido"));
    EXPECT_TRUE(shows_value("again.png", "Ver FPS", "OFF"));
    EXPECT_TRUE(shows_value("again.png", "Frameskip", "2"));
    EXPECT_TRUE(shows_value("again.png", "Regiao:", "Auto: US JP EU"));
    EXPECT_TRUE(shows_value("again.png", "A320 CPU clock", "428Mhz"));
    // No game is loaded, so there is none to store settings for.
    EXPECT_FALSE(shows("again.png", "Salvar config para game atual"));
}

TEST_F(OptionsMenu, SettingsThatWereNotStoredAreGoneAfterARestart) {
    for (const bool first_run : {true, false}) {
        SCOPED_TRACE(first_run ? "without a settings file" : "with one");
        // The first pass leaves a settings file behind, and each pass needs its own starting
        // point.
        std::filesystem::remove("vexaconfig.bin");
        if (!first_run) {
            emu_SetDefaultConfig();
            store_config("vexaconfig.bin");
        }
        Walk walk = from_game().open_menu().choose(kOptions);
        // Two Bs lead back through the root menu into the game, without passing the line that
        // stores.
        play(walk.go_to(kSixButtonsLine).tap("A").shot("on.png").tap("B", 2).wait(200), {"game.bin"});
        EXPECT_TRUE(shows_value("on.png", "6 botoes pad", "ON"));
        // The path of the game is written even though the changed option is not.
        EXPECT_STREQ(stored_config("vexaconfig.bin").lastRomPath, "game.bin");

        play(from_start().choose(kOptions).shot("again.png"));
        EXPECT_TRUE(shows_value("again.png", "6 botoes pad", "OFF"));
    }
}

TEST_F(OptionsMenu, LeavingHandsTheSettingsToTheRunningGame) {
    Walk walk = from_game().open_menu().choose(kOptions);
    // The UP here bypasses go_to, so the walk no longer knows its option line; a later go_to would
    // miss.
    walk.go_to(kRegionLine).tap("RIGHT", 8).tap("UP", 2).tap("RIGHT").tap("B", 2);
    EXPECT_TRUE(
        play(walk, {"game.bin"}).printed("starting audio: 44100 len: 882 (ex: 0000) stereo: 1, pal: 1"));
}

TEST_F(OptionsMenu, AProfileIsStoredAndLoadedByItsNumber) {
    Walk store = from_start().choose(kOptions);
    // Four steps from Auto, through 0, 1 and 2, to 3.
    store.go_to(kFrameskipLine).tap("RIGHT", 4);
    // LEFT on the store line goes from profile 0 round to 9.
    play(store.go_to(kStoreLine).tap("LEFT").shot("nine.png").tap("A"));
    EXPECT_TRUE(shows("nine.png", "Salvar config como padrao (perfil: 9)"));
    EXPECT_EQ(stored_config("vexaconfig.9.vbcfg").frameskip, 3);

    Walk load = from_start().choose(kOptions);
    // Profile 1 was never stored, so loading it must fail and leave the menu usable.
    load.shot("before.png").tap("UP").tap("RIGHT").tap("DOWN").tap("A").shot("missing.png");
    // Two LEFTs go from profile 1 through 0 to 9, the one stored above.
    load.tap("A").tap("LEFT", 2).tap("DOWN").tap("A").shot("loaded.png").tap("A").shot("after.png");
    play(load);
    EXPECT_TRUE(shows_value("before.png", "Frameskip", "Auto"));
    EXPECT_TRUE(shows("missing.png", "falhou em carregar configuracao"));
    EXPECT_TRUE(shows("loaded.png", "Configuracao carregada"));
    EXPECT_TRUE(shows_value("after.png", "Frameskip", "3"));
    // With profile 9 in use, the line that loads it is gone.
    EXPECT_FALSE(shows("after.png", "Carregar config do perfil"));
}

TEST_F(OptionsMenu, AGamesOwnSettingsApplyToItAlone) {
    // The same bytes as game.bin, so only the name tells the two games apart.
    write_file("other.bin", colour_game().file());
    const Script look = from_game().open_menu().choose(kOptions).shot("options.png");
    play(look, {"other.bin"});
    Walk walk = from_game().open_menu().choose(kOptions);
    walk.go_to(kSixButtonsLine).tap("A");
    play(walk.go_to(kStoreForGameLine).tap("A"), {"game.bin"});

    // ON for game.bin shows that its settings were found; OFF for other.bin afterwards shows that
    // they did not spread.
    play(look, {"game.bin"});
    EXPECT_TRUE(shows_value("options.png", "6 botoes pad", "ON"));
    play(look, {"other.bin"});
    EXPECT_TRUE(shows_value("options.png", "6 botoes pad", "OFF"));
}

TEST_F(OptionsMenu, SaysWhenTheSettingsCannotBeStored) {
    // A folder of that name keeps the file from being opened for writing.
    std::filesystem::create_directory("vexaconfig.bin");
    // UP from the first line wraps to the last, which is the store line when no game is loaded.
    play(from_start().choose(kOptions).tap("UP").tap("A").shot("failed.png"));
    EXPECT_TRUE(shows("failed.png", "falhou em subscrever configuracao"));
}

TEST_F(OptionsMenu, StartTriesABiosThatWasFound) {
    // The BIOS is found by its file name. Its content is the colour game, so a red screen proves
    // that it was started.
    write_file("eu_mcd2_9303.bin", colour_game().file());
    const char* prompt = "Pressione start para testar BIOS selecionada";
    Walk walk = from_start().choose(kOptions).go_to(kCdLine);
    // The first START falls on the USA line, where no BIOS was found, and must leave the menu open
    // for the steps that follow.
    play(walk.tap("A")
             .tap("START")
             .shot("usa.png")
             .tap("DOWN")
             .shot("europe.png")
             .tap("START")
             .shot("bios.png"));
    EXPECT_TRUE(shows_value("usa.png", "USA BIOS:", "Nao encontrado"));
    EXPECT_FALSE(shows("usa.png", prompt));
    EXPECT_TRUE(shows("europe.png", "EUR BIOS:     eu_mcd2_9303.bin"));
    EXPECT_TRUE(shows("europe.png", prompt));
    EXPECT_EQ(colour_of("bios.png"), kRed);
}

}  // namespace
