/*
 * Checks how held keys become pad buttons and actions such as saving, volume and fast-forward.
 * Most tests bind actions to keys and call emu_PollKeys directly through frames_with, without
 * running the game; the fast-forward tests use the whole loop. Results are read from the pad
 * states, the notice text and the settings.
 */
#include "platform/device/game_keys.h"

#include "core/sound/sound.h"
#include "platform/board/simulated.h"
#include "platform/common/buttons.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/notice.h"
#include "platform/common/save_files.h"
#include "platform/device/frame_output.h"
#include "platform/device/key_bindings.h"
#include "tests/platform/device/handheld_test.h"

using namespace front;

namespace {

// Set in an action word, this bit sends its pad buttons to the second pad.
constexpr uint32_t kSecondPlayer = 0x10000;

class GameKeys : public HandheldTest {
protected:
    GameKeys() {
        start(Cartridge());
        emu_SetupVideoMode();
        find_key_combinations();
    }

    // The handheld's A, B and Y.
    static void bind(uint32_t a, uint32_t b = 0, uint32_t y = 0) {
        currentConfig.keyActions[0] = a;
        currentConfig.keyActions[1] = b;
        currentConfig.keyActions[2] = y;
        // Combinations are worked out from the bindings, so they have to be found again after each
        // change.
        find_key_combinations();
    }

    static void frames_with(std::initializer_list<Button> buttons, int count = 1) {
        hold(buttons);
        // The loop that counts frames is not running here, so the counter is moved by hand for
        // actions that depend on it.
        for (; count > 0; --count, ++Vexa.m.frame) emu_PollKeys();
    }

    static void tap(Button button) {
        // Two frames of holding reveal an action that wrongly repeats, and the empty frame
        // afterwards lets the next tap count as a new press.
        frames_with({button}, 2);
        frames_with({});
    }
};

// An action shared by two keys needs both of them, and pressing both holds back the keys' own pad
// buttons. With A, B and Y all bound to saving, pressing the three still lets the third key's
// kPadC through.
TEST_F(GameKeys, CombinationsNeedTwoOfTheirKeys) {
    constexpr uint32_t kSave = kActionSaveState;
    const struct {
        uint32_t a, b, y, pressed, first, second;
    } cases[] = {
        {kSave, kSave | kPadC, 0, kButtonA, 0, 0},
        {kSave, kSave | kPadC, 0, kButtonB, kPadC, 0},
        {kSave, kSave | kPadC, 0, kButtonA | kButtonB, kSave, 0},
        {kSave | kPadA, kSave | kPadB, kSave | kPadC, kButtonA | kButtonB | kButtonY, kSave | kPadC, 0},
        {kPadC, kPadC, 0, kButtonA, 0, 0},
        {kPadC, kPadC, 0, kButtonA | kButtonB, kPadC, 0},
        // The same button of two pads is no combination, but the same action is.
        {kPadC | kSecondPlayer, kPadC, 0, kButtonA, 0, kPadC},
        {kPadC | kSecondPlayer, kPadC, 0, kButtonB, kPadC, 0},
        {kSave | kSecondPlayer, kSave, 0, kButtonB, 0, 0},
        // The volume's default keys do not exist, but read as pressed.
        {kActionVolumeUp, 0, 0, kButtonA | ~kAllButtons, kActionVolumeUp, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        bind(c.a, c.b, c.y);
        const auto actions = actions_of(c.pressed);
        EXPECT_EQ(actions[0], c.first);
        // The second player's word may keep its marker bit, which is masked out so that the
        // buttons alone are compared.
        EXPECT_EQ(actions[1] & ~kSecondPlayer, c.second);
    }
}

TEST_F(GameKeys, ButtonsReachBothPads) {
    bind(kPadC, kPadMode | kSecondPlayer);
    frames_with({kA, kB, kLeft, kStart});
    EXPECT_EQ(VexaPadState[0], kPadC | kPadLeft | kPadStart);
    EXPECT_EQ(VexaPadState[1], kPadMode);
}

TEST_F(GameKeys, VolumeMovesEveryFrameButSlowlyWhenQuiet) {
    bind(kActionVolumeUp, kActionVolumeDown);
    currentConfig.volume = 96;
    // With both keys held, up wins, and the volume stops at 99.
    frames_with({kA, kB}, 5);
    EXPECT_STREQ(noticeText, "VOL: 99");
    EXPECT_EQ(board::simulation.mixer_levels, 99 << 8 | 99);

    frames_with({});
    currentConfig.volume = 3;
    frames_with({kB}, 13);
    EXPECT_STREQ(noticeText, "VOL: 02");
    // Fourteen frames in all take the volume from 3 down to 1, where the loud range would have
    // moved a step a frame. Without stereo the last step to 0 comes within two frames.
    frames_with({kB});
    EXPECT_EQ(currentConfig.volume, 1);
    VexaOptions &= ~kOptionStereo;
    frames_with({kB}, 2);
    EXPECT_EQ(currentConfig.volume, 0);
}

TEST_F(GameKeys, SlotsWrapRoundOncePerPress) {
    bind(kActionNextSlot, kActionPreviousSlot);
    write_text("mds/Game.9.mds", "");
    // Going back from slot 0 leads to 9. A repeat in the second held frame would have reached slot
    // 8.
    tap(kB);
    EXPECT_STREQ(noticeText, "SAVE SLOT 9 [USED]");
    tap(kA);
    EXPECT_STREQ(noticeText, "SAVE SLOT 0 [FREE]");
}

TEST_F(GameKeys, AQuestionGuardsAUsedSlotAndItsAnswerDoesNothingElse) {
    currentConfig.frontOptions |= kFrontConfirmLoad;
    const auto answer = [](Button key, const char* question, Button reply) {
        // The question waits by sleeping, so the reply is pressed from this hook, after checking
        // that the question is on the display.
        world.on_sleep = [=] {
            EXPECT_TRUE(shows_text(question));
            hold({reply});
        };
        frames_with({key});
        // The reply is still held when play goes on, and must reach neither the pad nor its own
        // action; for X that would be switching the renderer.
        frames_with({reply}, 2);
        EXPECT_EQ(VexaPadState[0], 0u);
        EXPECT_FALSE(VexaOptions & kOptionFastRenderer);
        frames_with({});
    };
    Vexa.ram[0] = 1;
    tap(kL);
    Vexa.ram[0] = 2;
    answer(kL, "OVERWRITE SAVE? (X=yes, B=no)", kB);
    answer(kR, "LOAD STATE? (X=yes, B=no)", kB);
    EXPECT_EQ(Vexa.ram[0], 2);
    answer(kR, "LOAD STATE? (X=yes, B=no)", kX);
    // The 1 proves two things: the load took place, and the overwrite refused earlier did not
    // store the 2.
    EXPECT_EQ(Vexa.ram[0], 1);
    answer(kL, "OVERWRITE SAVE? (X=yes, B=no)", kX);
    EXPECT_STREQ(noticeText, "GAME SAVED   ");

    tap(kX);
    EXPECT_STREQ(noticeText, " 8bit fast renderer");
}

TEST_F(GameKeys, FastForwardLastsWhileItsKeyIsHeld) {
    bind(kActionFastForward);
    world.on_poll = [] { world.held[kA] = Vexa.m.frame < 90; };
    play_for(90 + 500);
    // Fast frames cost just the 1 ms of the button reading, so 90 of them take 90 ms. The
    // remaining 500 ms hold 30 frames at normal speed, and those alone are heard.
    EXPECT_NEAR(Vexa.m.frame, 90 + 30, 9);
    EXPECT_EQ(world.sound_writes, Vexa.m.frame - 90);
}

TEST_F(GameKeys, FastForwardDoesNotFollowThePlayerIntoTheMenu) {
    bind(kActionFastForward, kActionMenu);
    const currentConfig_t before = currentConfig;
    hold({kA});
    world.on_poll = [] { world.held[kB] = Vexa.m.frame == 20; };
    play_for(1000);
    EXPECT_EQ(Vexa.m.frame, 21u);
    // Leaving through the menu key with A still held must put back the settings that fast-forward
    // works with, and the sound buffer.
    EXPECT_EQ(currentConfig.frontOptions, before.frontOptions);
    EXPECT_EQ(currentConfig.frameskip, before.frameskip);
    EXPECT_TRUE(VexaSoundBuffer);
}

}  // namespace
