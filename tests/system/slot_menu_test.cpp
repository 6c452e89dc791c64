/*
 * Saves and loads states through the slot menus, with the game's colour as the mark of which state
 * is running. The keys rely on how the cursor moves: a run's first visit starts on the way back,
 * and a later one on the slot used last.
 */
#include <filesystem>

#include "tests/system/menu_player.h"

namespace {

using SlotMenu = MenuTest;

TEST_F(SlotMenu, SavesPreviewsAndLoads) {
    for (const bool gzip : {true, false}) {
        SCOPED_TRACE(gzip ? "gzip" : "plain");
        // Slots filled by the previous pass would otherwise be offered as used.
        std::filesystem::remove_all("mds");
        Walk save = from_game().open_menu();
        if (!gzip) save.choose(kOptions).go_to(kAdvancedLine).tap("A").tap("DOWN", 4).tap("A").tap("B", 2);
        // Three lines down is slot 2, saved while the game is red. RIGHT makes it green, and the
        // next visit starts on slot 2, so five more lines reach slot 7.
        save.choose(kSaveState).tap("DOWN", 3).tap("A").tap("RIGHT");
        play(save.open_menu().choose(kSaveState).tap("DOWN", 5).tap("A"), {"game.bin"});
        EXPECT_TRUE(file_exists(gzip ? "mds/game.7.mds.gz" : "mds/game.7.mds"));

        Walk load = from_game().open_menu().choose(kLoadState);
        // The load menu skips free slots, so DOWN goes from 2 to 7 and then wraps to the way back.
        load.tap("DOWN").shot("two.png").tap("DOWN").shot("seven.png").tap("DOWN").shot("back.png");
        load.tap("UP").tap("B").shot("root.png").tap("B").shot("resumed.png");
        play(load.open_menu().choose(kLoadState).tap("A").shot("loaded.png"), {"game.bin"});
        EXPECT_TRUE(cursor_is_on("two.png", "SLOT 2 (USADO)"));
        EXPECT_TRUE(shows("two.png", "SLOT 3 (Livre)"));
        EXPECT_TRUE(cursor_is_on("seven.png", "SLOT 7 (USADO)"));
        // Slot 7 is previewed in its own green, darkened, while the running game is still red.
        EXPECT_EQ(read_picture("seven.png").at(0, 8), kDarkGreen);
        EXPECT_TRUE(cursor_is_on("back.png", "Voltar"));
        EXPECT_EQ(colour_of("back.png"), kDarkRed);
        EXPECT_EQ(colour_of("root.png"), kDarkRed);
        EXPECT_EQ(colour_of("resumed.png"), kRed);
        EXPECT_EQ(colour_of("loaded.png"), kGreen);
    }
}

TEST_F(SlotMenu, ReportsFailures) {
    // With a plain file of that name in the way, the folder for states cannot be made.
    write_text("mds", "a file where the folder should be");
    Walk walk = from_game().open_menu().choose(kSaveState);
    walk.tap("DOWN").tap("A").shot("save.png");
    play(walk.choose(kLoadState).tap("A").shot("load.png"), {"game.bin"});
    EXPECT_TRUE(shows("save.png", "Salvar Falhou"));
    EXPECT_TRUE(shows("load.png", "Carregar falhou"));
}

TEST_F(SlotMenu, PreviewsLeaveTheGameAsItWasWhateverTheFilesHold) {
    const Script save_in_slot_4 = from_game().open_menu().choose(kSaveState).tap("DOWN", 5).tap("A");
    play(save_in_slot_4, {"game.bin"});
    const Bytes undisturbed = read_file("mds/game.4.mds.gz");
    // Two empty files would compare as equal below and prove nothing.
    ASSERT_FALSE(undisturbed.empty());

    Bytes noise(0x23000);
    // A formula, not a random source, so each run of the test meets the same bytes.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = i * i >> 5 | 0x40;
    write_file("mds/game.mds", noise);
    write_file("mds/game.1.mds", Bytes(0x23000, 0xff));
    write_file("mds/game.2.mds", Bytes(0x18000, 0x5a));
    write_file("mds/game.3.mds.gz", Bytes(undisturbed.begin(), undisturbed.begin() + undisturbed.size() / 2));
    std::filesystem::remove("mds/game.4.mds.gz");
    // On its way down to slot 4 the cursor now passes four slots with broken files. Since times
    // are virtual, both runs save at the same moment, and a preview that disturbed the game would
    // show as a different state.
    play(save_in_slot_4, {"game.bin"});
    EXPECT_TRUE(read_file("mds/game.4.mds.gz") == undisturbed);
}

}  // namespace
