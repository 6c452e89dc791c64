/*
 * Turns the buttons held before a frame into pad states and emulator actions. emu_PollKeys maps
 * the buttons, writes both pads, and hands the merged actions to carry_out, which compares them
 * with those of the previous call to tell a press from a held key. Fast forward moves the normal
 * settings into fastForward, and end_fast_forward puts them back. A key that answered a question
 * stays masked until it is released.
 */
#include "platform/device/game_keys.h"

#include <algorithm>
#include <optional>

#include "core/machine.h"
#include "core/sound/sound.h"
#include "platform/common/buttons.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/movie.h"
#include "platform/common/notice.h"
#include "platform/common/save_files.h"
#include "platform/device/device.h"
#include "platform/device/frame_output.h"
#include "platform/device/frame_pacer.h"
#include "platform/device/frame_text.h"
#include "platform/device/key_bindings.h"
#include "platform/device/menu/keys.h"

namespace {

constexpr int kAnswerPollMicroseconds = 51200;

constexpr int32_t kFastForwardFrameskip = 8;

// Below this volume every step is easy to hear, so a held key waits between them.
constexpr int32_t kQuietVolume = 5;
constexpr int kQuietStepPause = 12;

struct NormalSpeed {
    uint32_t frontOptions;
    int32_t frameskip;
    int16_t* soundBuffer;
};

// What to go back to, for as long as fast forward lasts.
std::optional<NormalSpeed> fastForward;

uint32_t lastEvents;
// The key that has answered a question does nothing else until it is released.
uint32_t answer_keys;

int volumeRepeat;
uint32_t volumeFrame;

void leave_game() {
    engineState = selectExit ? VGS_Exit : VGS_InMenu;
    // Waits for SELECT to be let go, so that the same press does not reach the menu.
    menu_wait_release(kButtonSelect);
}

// A press steps at once. A key held since the last frame steps again each frame from volume 5 up;
// below that, in stereo, twelve frames pass first and the thirteenth steps.
void change_volume(int step) {
    int32_t& volume = currentConfig.volume;
    const bool held = volumeFrame == Vexa.m.frame - 1;
    if (volume < kQuietVolume && (VexaOptions & kOptionStereo) && held && volumeRepeat < kQuietStepPause) {
        ++volumeRepeat;
    } else {
        volume = std::clamp(volume + step, 0, kMaxVolume);
        volumeRepeat = 0;
        gp2x_sound_volume(volume, volume);
    }
    volumeFrame = Vexa.m.frame;
    show_notice("VOL: %02i", volume);
}

void start_fast_forward() {
    // A second start would store the replaced settings as the normal ones.
    if (fastForward) return;
    fastForward = NormalSpeed{currentConfig.frontOptions, currentConfig.frameskip, VexaSoundBuffer};
    currentConfig.frontOptions &= ~kFrontSound;
    currentConfig.frameskip = kFastForwardFrameskip;
    VexaSoundBuffer = nullptr;
}

bool confirmed(const char* question) {
    emu_StateProgress(question);
    // X and B together count as no, and so does a quit request without a key, which leaves
    // answer_keys at 0.
    while (!(answer_keys = gp2x_buttons_read() & (kButtonX | kButtonB)) && !gp2x_quit_requested()) {
        gp2x_sleep(kAnswerPollMicroseconds);
    }
    clear_notice_strip();
    return answer_keys == kButtonX;
}

void save_or_load_state(bool load) {
    // The question and the file work take time that the pacer must not make up.
    resetTiming = true;
    if (front_option(load ? kFrontConfirmLoad : kFrontConfirmSave) && emu_SlotUsed(stateSlot)) {
        if (!confirmed(load ? "LOAD STATE? (X=yes, B=no)" : "OVERWRITE SAVE? (X=yes, B=no)")) return;
    }
    draw_label(kNoticeX, kStripLine, load ? "LOADING GAME" : "SAVING GAME");
    VexaStateProgressHook = emu_StateProgress;
    saveLoad(load, 0);
    VexaStateProgressHook = nullptr;
}

void switch_renderer() {
    VexaOptions ^= kOptionFastRenderer;
    emu_SetupVideoMode();
    show_notice(VexaOptions & kOptionFastRenderer ? " 8bit fast renderer" : " 8bit accurate renderer");
}

void change_slot(int step) {
    // Adding kStateSlots first keeps the sum from going negative: one step back from slot 0 gives
    // the last slot.
    stateSlot = (stateSlot + step + kStateSlots) % kStateSlots;
    show_notice("SAVE SLOT %i [%s]", stateSlot, emu_SlotUsed(stateSlot) ? "USED" : "FREE");
}

void carry_out(uint32_t events) {
    // After 0011, events of 0110 give pressed 0100 and released 0001.
    const uint32_t pressed = events & ~lastEvents;
    const uint32_t released = lastEvents & ~events;
    lastEvents = events;

    // Tested on held actions, not presses, so that the volume keeps moving; up wins over down.
    if (events & (kActionVolumeUp | kActionVolumeDown)) change_volume(events & kActionVolumeUp ? 1 : -1);
    if (pressed & kActionFastForward) start_fast_forward();
    if (released & kActionFastForward) end_fast_forward();
    if (pressed & (kActionSaveState | kActionLoadState)) save_or_load_state(pressed & kActionLoadState);
    if (pressed & kActionSwitchRenderer) switch_renderer();
    if (pressed & (kActionPreviousSlot | kActionNextSlot))
        change_slot(pressed & kActionPreviousSlot ? -1 : 1);
    if (pressed & kActionMenu) engineState = VGS_InMenu;
}

}  // namespace

void emu_PollKeys() {
    const uint32_t buttons = gp2x_buttons_read();
    if (buttons & kButtonSelect) leave_game();

    // Drops the answer keys that have been let go, so their next press counts again.
    answer_keys &= buttons;
    const auto actions = actions_of(buttons & ~answer_keys);
    VexaPadState[0] = actions[0] & kActionPadButtons;
    VexaPadState[1] = actions[1] & kActionPadButtons;
    carry_out(actions[0] | actions[1]);

    if (movie_playing()) emu_MovieFrame();
}

void end_fast_forward() {
    if (!fastForward) return;
    currentConfig.frontOptions = fastForward->frontOptions;
    currentConfig.frameskip = fastForward->frameskip;
    VexaSoundBuffer = fastForward->soundBuffer;
    fastForward.reset();
    VexaSoundSetupRate(1);
    resetTiming = true;
}
