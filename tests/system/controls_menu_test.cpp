/*
 * Drives the controls menu of the running emulator with scripted key presses, then checks what the
 * screen shots show and which bindings reached vexaconfig.bin. Each test builds up a Walk, and
 * nothing happens until play runs it, so shots and the stored file can be read only afterwards.
 * The walks rely on where earlier steps left the cursors, so a step added or dropped shifts those
 * after it.
 */
#include "core/machine.h"
#include "tests/system/menu_player.h"

namespace {

using ControlsMenu = MenuTest;

// Indexes into the stored keyActions, which has one word of actions for each key.
constexpr int kKeyA = 0;
constexpr int kKeyY = 2;
constexpr int kKeyUp = 6;
constexpr int kKeyStart = 16;
constexpr int kKeyX = 19;

TEST_F(ControlsMenu, AReboundKeySteersTheGame) {
    Walk walk = from_game().open_menu().choose(kControls);
    walk.tap("DOWN").tap("A").tap("DOWN", 3).tap("SELECT").tap("Y").shot("bound.png");
    // Four UPs go from RIGHT over the top of the list to its last line, where B leaves instead of
    // being bound.
    walk.tap("UP", 4).tap("B").shot("root.png").tap("B");
    play(walk.tap("RIGHT").shot("old_key.png").tap("Y").shot("new_key.png"), {"game.bin"});
    EXPECT_TRUE(cursor_is_on("bound.png", "RIGHT   : Y "));
    EXPECT_TRUE(shows("bound.png", "Pressione o botao para vincular/desvincular"));
    EXPECT_TRUE(shows("bound.png", "Para vincular UP/DOWN, segurar SELECT"));
    EXPECT_FALSE(shows("bound.png", "MODE"));
    EXPECT_TRUE(cursor_is_on("root.png", "Configurar Controle")) << "the B that left the screen acted again";
    EXPECT_EQ(colour_of("old_key.png"), kRed);
    EXPECT_EQ(colour_of("new_key.png"), kGreen);
}

TEST_F(ControlsMenu, BindingsFollowTheirRulesAndAreStoredOnDone) {
    Walk walk = from_start().choose(kControls);
    // The second player's LEFT. SELECT clears it, and lets UP be bound. A third key is not taken.
    walk.tap("UP", 2).tap("A").tap("DOWN", 2).tap("A");
    walk.down("SELECT").wait(120).tap("UP").up("SELECT").wait(120);
    walk.tap("Y").tap("START").shot("player.png").tap("UP", 3).tap("A");
    // The emulator's "load state".
    walk.choose(kControls).tap("UP").tap("A").tap("X").shot("emulator.png").tap("UP").tap("A");
    // Settings that were not stored do not reach a file that exists.
    play(from_start());
    play(walk.choose(kControls).tap("A"));

    EXPECT_TRUE(shows("player.png", "Player 2 controls"));
    EXPECT_TRUE(shows("player.png", "LEFT    : Y + UP"));
    EXPECT_TRUE(shows("emulator.png", "Carregar State      : R + X"));
    const currentConfig_t stored = stored_config("vexaconfig.bin");
    // The bit that hands a key as a whole to the second player. A still has it, next to its C,
    // after SELECT took its LEFT away.
    constexpr uint32_t kSecondPlayer = 0x10000;
    EXPECT_EQ(stored.keyActions[kKeyA], kSecondPlayer | kPadC);
    EXPECT_EQ(stored.keyActions[kKeyY], kSecondPlayer | kPadA | kPadLeft);
    EXPECT_EQ(stored.keyActions[kKeyX], kActionSwitchRenderer | kActionLoadState);
    EXPECT_EQ(stored.keyActions[kKeyUp], kSecondPlayer | kPadUp | kPadLeft);
    EXPECT_EQ(stored.keyActions[kKeyStart], kPadStart);
}

TEST_F(ControlsMenu, DoneStoresNothingWhileAGameIsLoaded) {
    // Leaves a settings file with UP at its default, for the check at the end to read.
    play(from_start());
    Walk walk = from_game().open_menu().choose(kControls);
    walk.tap("DOWN").tap("A").tap("SELECT").tap("UP").tap("A");
    play(walk.choose(kControls).tap("A"), {"game.bin"});
    EXPECT_EQ(stored_config("vexaconfig.bin").keyActions[kKeyUp], kPadUp);
}

TEST_F(ControlsMenu, TheExtraButtonsComeAndGoWithTheSixButtonPad) {
    Walk walk = from_start().choose(kOptions);
    walk.go_to(kSixButtonsLine).tap("A").tap("B");
    walk.choose(kControls).tap("DOWN").tap("A").tap("UP", 2).tap("Y").shot("six.png").tap("DOWN").tap("A");
    // The options cursor is still on the six-button line, so A switches the pad back and Y loses
    // its Z.
    walk.choose(kOptions).tap("A");
    play(walk.go_to(kStoreLine).tap("A"));
    EXPECT_TRUE(cursor_is_on("six.png", "Z       : Y"));
    EXPECT_EQ(stored_config("vexaconfig.bin").keyActions[kKeyY], kPadA);
}

}  // namespace
