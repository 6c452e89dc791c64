// The root menu, which ends by choosing what the program does next.
#include <cstdio>

#include "core/cheats.h"
#include "platform/common/engine.h"
#include "platform/common/loader.h"
#include "platform/common/skin.h"
#include "platform/device/device.h"
#include "platform/device/emulation.h"
#include "platform/device/menu.h"
#include "platform/device/menu/keys.h"
#include "platform/device/menu/list_menu.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

enum RootId : int32_t {
    kResume = 2,
    kSaveState,
    kLoadState,
    kReset,
    kLoadRom,
    kOptions,
    kControls,
    kCredits,
    kPatches,
    kExit,
};

menu_entry entries[] = {
    me_action(kResume, "Voltar ao Jogo"),         me_action(kSaveState, "Salvar State"),
    me_action(kLoadState, "Carregar State"),      me_action(kReset, "Resetar game"),
    me_action(kLoadRom, "Carregar nova ROM/ISO"), me_action(kOptions, "Mudar opcoes"),
    me_action(kControls, "Configurar Controle"),  me_action(kCredits, "Creditos"),
    me_action(kPatches, "Patches / GameGenie"),   me_action(kExit, "Sair"),
};

ListMenu menu{.table = entries, .x = 70, .y = 70, .bar_width = 146};

constexpr uint32_t kKeysResume = kButtonB | kButtonSelect;
constexpr uint32_t kKeysDebug = kButtonL | kButtonR;

void draw() {
    menu_page_begin();
    menu_printf(70, 20, "%s", kProgramTitle);
    menu.draw();
    menu_draw_message();
    menu_page_show();
}

// The game must not see the key that closed the menu.
void resume_after_release(uint32_t keys) {
    // On quitting the wait returns false and the state stays VGS_InMenu, which menu_loop_root then
    // turns into VGS_Exit.
    if (menu_wait_release(keys)) engineState = VGS_InGame;
}

void choose_rom() {
    const char* path = menu_browse_from_last_rom();
    // Nothing was chosen, so the state is unchanged and the root menu goes on.
    if (!path) return;
    std::printf("Selecione arquivo %s\n", path);
    engineState = VGS_ReloadRom;
}

// True when menuMessage is to stay.
bool act_on(int32_t id) {
    switch (id) {
        case kResume: resume_after_release(kButtonA); break;
        case kSaveState:
        case kLoadState:
            // A result of 0 means a state was saved or loaded, and the game goes on. Otherwise the
            // user is back in the root menu.
            if (menu_state_slots(id == kLoadState) == 0) engineState = VGS_InGame;
            return true;
        case kReset:
            emu_GameReset();
            engineState = VGS_InGame;
            break;
        case kLoadRom: choose_rom(); break;
        case kOptions: return menu_options() == 1;
        case kControls: menu_controls(); break;
        case kCredits: menu_credits(); break;
        case kPatches: menu_patches(); return true;
        case kExit: engineState = VGS_Exit; break;
        default: std::printf("%s: Algo desconhecido selecionado\n", "menu_loop_root");
    }
    return false;
}

void handle_keys(uint32_t keys) {
    // Either button alone ends the wait, so both bits are compared to require L and R together.
    if ((keys & kKeysDebug) == kKeysDebug) menu_debug_screen();
    if (gp2x_quit_requested()) return;
    // Without a game there is nothing to return to, so B and SELECT then only clear the message.
    if ((keys & kKeysResume) && romBuffer) {
        resume_after_release(kKeysResume);
        return;
    }
    // A message lasts until the next key that does not bring its own: moving the cursor is enough
    // to clear it.
    const bool keep_message = (keys & kButtonA) && act_on(menu.selected());
    if (!keep_message) menuMessage[0] = '\0';
}

void menu_loop_root() {
    for (const RootId id : {kResume, kSaveState, kLoadState, kReset}) me_set_visible(entries, id, romBuffer);
    me_set_visible(entries, kPatches, romBuffer && VexaCheatList);
    menu.clamp_cursor();

    draw();
    // The key that led here may still be down and would otherwise act at once. The page is drawn
    // beforehand so that the menu shows during this wait.
    menu_wait_release(kButtonA | kKeysResume);
    while (engineState == VGS_InMenu) {
        draw();
        handle_keys(menu.read_keys(kKeysUpDown | kButtonA | kKeysResume | kKeysDebug));
        // Comes after the keys are handled, so that quitting overrides whatever state they chose.
        if (gp2x_quit_requested()) engineState = VGS_Exit;
    }
}

}  // namespace

void menu_enter() {
    if (romBuffer) {
        menu_darken_picture();
    } else {
        menu_draw_skin_background();
    }
    // The picture must be dimmed, or the skin drawn, before this copy, since every later page
    // starts from it.
    menu_keep_backdrop();
    menu_set_video_mode();
    menu_page_show();

    menu_loop_root();
    // Keeps a message of this visit from showing up when the menu is next opened.
    menuMessage[0] = '\0';
}
