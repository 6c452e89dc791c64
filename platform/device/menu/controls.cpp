// The choice of whose keys to bind.
#include "core/machine.h"
#include "platform/common/config.h"
#include "platform/common/loader.h"
#include "platform/device/device.h"
#include "platform/device/menu/key_binding.h"
#include "platform/device/menu/list_menu.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

// Offers the two players' pads and the emulator's own actions for binding, and opens the binding
// screen with the list and owner that fit. One choice ends the visit: after the binding screen
// closes, or after Feito, control goes back to the caller. The ids select the case in act_on,
// where kDone falls to the default.
enum ControlsId : int32_t { kPlayer1, kPlayer2, kEmulator, kDone };

menu_entry entries[] = {
    me_action(kPlayer1, "Player 1"),
    me_action(kPlayer2, "Player 2"),
    me_action(kEmulator, "Controles do Emulador"),
    me_action(kDone, "Feito"),
};

constexpr KeyAction kPadActions[] = {
    {"UP     ", kPadUp},   {"DOWN   ", kPadDown}, {"LEFT   ", kPadLeft}, {"RIGHT  ", kPadRight},
    {"A      ", kPadA},    {"B      ", kPadB},    {"C      ", kPadC},    {"START  ", kPadStart},
    {"MODE   ", kPadMode}, {"X      ", kPadX},    {"Y      ", kPadY},    {"Z      ", kPadZ},
};
// Counts the actions before MODE. pad_actions cuts the list here, so those eight must stay at the
// front.
constexpr size_t kThreeButtonActions = 8;

constexpr KeyAction kEmulatorActions[] = {
    {"Carregar State     ", kActionLoadState},      {"Salvar State       ", kActionSaveState},
    {"Prev Save Slot     ", kActionPreviousSlot},   {"Next Save Slot     ", kActionNextSlot},
    {"Switch Renderer    ", kActionSwitchRenderer}, {"Abaixar volume     ", kActionVolumeDown},
    {"Aumentar volume    ", kActionVolumeUp},       {"Rapido para ala    ", kActionFastForward},
    {"Entrar menu        ", kActionMenu},
};

std::span<const KeyAction> pad_actions() {
    const std::span<const KeyAction> all = kPadActions;
    return currentConfig.coreOptions & kOptionSixButtons ? all : all.first(kThreeButtonActions);
}

void act_on(int32_t id) {
    switch (id) {
        case kPlayer1: menu_key_binding(pad_actions(), 0); break;
        case kPlayer2: menu_key_binding(pad_actions(), 1); break;
        // kNoPlayer makes the binding apply whichever pad the key belongs to.
        case kEmulator: menu_key_binding(kEmulatorActions, kNoPlayer); break;
        // Reached through Feito; leaving with B does not come here, so it writes nothing.
        default:
            // With a game loaded the record may hold that game's own settings.
            if (!romBuffer) emu_WriteConfig(0);
    }
}

}  // namespace

void menu_controls() {
    // Made anew on each visit, so the cursor starts on Feito.
    ListMenu menu{.table = entries, .x = 65, .y = 60, .bar_width = 138, .cursor = kDone};
    while (!gp2x_quit_requested()) {
        menu_page_begin();
        menu.draw();
        menu_page_show();

        const uint32_t keys = menu.read_keys(kKeysUpDown | kButtonA | kButtonB);
        if (keys & kButtonA) act_on(menu.selected());
        if (keys & (kButtonA | kButtonB)) return;
    }
}
