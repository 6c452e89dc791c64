// The options menu. It edits the configuration record, and hands the core its share on the way out.
#include <cstdio>
#include <string>

#include "core/machine.h"
#include "core/sound/sound.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/loader.h"
#include "platform/common/save_files.h"
#include "platform/device/device.h"
#include "platform/device/menu/list_menu.h"
#include "platform/device/menu/option_values.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

// These ids tie a table entry to its cases in the switches below. Ids are compared rather than
// line numbers, because a hidden line shifts the numbers of those after it.
enum OptionId : int32_t {
    kRenderer = 12,
    kAccurateTiming = 14,
    kAccurateSprites,
    kShowFps,
    kFrameskip,
    kSound,
    kSoundQuality,
    kSixButtons = 21,
    kRegion,
    kAutoSaveRam,
    kConfirmation,
    kSlot,
    kCpuClock,
    kCdOptions,
    kAdvancedOptions,
    kStoreGlobal = 30,
    kStoreForGame,
    kLoadProfile,
};

// Switches and ranges name the setting they edit, and ListMenu::read_keys changes them. Custom
// entries get their text from menu_opt_cust_draw and, on LEFT or RIGHT, their new value from
// change_value. Frameskip is a mixture: a range without a label, whose text also comes from
// menu_opt_cust_draw.
menu_entry entries[] = {
    me_custom(kRenderer),
    me_switch(kAccurateTiming, "timing preciso  (lento)", currentConfig.coreOptions, kOptionAccurateTiming),
    me_switch(kAccurateSprites, "sprites precisos (lento)", currentConfig.coreOptions,
              kOptionAccurateSprites),
    me_switch(kShowFps, "Ver FPS", currentConfig.frontOptions, kFrontShowFps),
    me_range(kFrameskip, nullptr, currentConfig.frameskip, kFrameskipAuto, kMaxFrameskip),
    me_switch(kSound, "Abilitar som", currentConfig.frontOptions, kFrontSound),
    me_custom(kSoundQuality),
    me_switch(kSixButtons, "6 botoes pad", currentConfig.coreOptions, kOptionSixButtons),
    me_custom(kRegion),
    me_switch(kAutoSaveRam, "Usar SRAM/BRAM savestates", currentConfig.frontOptions, kFrontAutoSaveRam),
    me_custom(kConfirmation),
    me_range(kSlot, "Salvar slot", stateSlot, 0, kStateSlots - 1),
    me_custom(kCpuClock),
    me_action(kCdOptions, "[Sega/Mega CD opcoes]"),
    me_action(kAdvancedOptions, "[Opcoes avancadas]"),
    me_custom(kStoreGlobal),
    me_action(kStoreForGame, "Salvar config para game atual"),
    me_custom(kLoadProfile),
};

// The cursor outlives menu_options, so the menu reopens where it was left, unless hidden lines
// force it up.
ListMenu menu{.table = entries, .x = 25, .y = 24, .bar_width = 284};

constexpr int kProfiles = 10;

bool core_option(uint32_t bit) { return currentConfig.coreOptions & bit; }

std::string frameskip_text() {
    return currentConfig.frameskip < 0 ? "Auto" : std::to_string(currentConfig.frameskip);
}

std::string profile_text() {
    return configProfile == 0 ? "" : " (perfil: " + std::to_string(configProfile) + ")";
}

void menu_opt_cust_draw(const menu_entry& entry, int x, int y, const void* /*param*/) {
    switch (entry.id) {
        case kRenderer:
            menu_printf(x, y, "Renderizador:            %s",
                        core_option(kOptionFastRenderer) ? " 8bit rapido" : "8bit preciso");
            break;
        // The string is a temporary that lives until the menu_printf call ends, so the pointer
        // from c_str() must not be kept any longer. The other texts built here follow the same
        // rule.
        case kFrameskip: menu_printf(x, y, "Frameskip                  %s", frameskip_text().c_str()); break;
        case kSoundQuality:
            menu_printf(x, y, "Qualidade do som:     %5iHz %s", currentConfig.soundRate,
                        core_option(kOptionStereo) ? "stereo" : "mono");
            break;
        case kRegion: menu_printf(x, y, "Regiao:              %s", region_text().c_str()); break;
        case kConfirmation: menu_printf(x, y, "Confirmar savestate          %s", confirmation_text()); break;
        case kCpuClock: menu_printf(x, y, "A320 CPU clock            %iMhz", currentConfig.cpuClock); break;
        case kStoreGlobal: menu_printf(x, y, "Salvar config como padrao%s", profile_text().c_str()); break;
        case kLoadProfile: menu_printf(x, y, "Carregar config do perfil %i", configProfile); break;
        // A new custom entry needs a case above. Without one, this method draws nothing and only
        // reports the id on standard output.
        default: std::printf("%s: unimplemented (%i)\n", "menu_opt_cust_draw", entry.id);
    }
}

void draw() {
    menu_page_begin();
    menu.draw(menu_opt_cust_draw);
    menu_page_show();
}

void update_visible_lines() {
    me_set_visible(entries, kStoreForGame, romBuffer);
    // Loading is offered only while the chosen profile differs from the loaded one. The load line
    // is the last in the table, so when it vanishes under the cursor, the clamp below moves the
    // cursor up to the line before it.
    me_set_visible(entries, kLoadProfile, configProfile != configProfileLoaded);
    menu.clamp_cursor();
}

// The core's values win on entry. hand_to_core later writes these same three fields back, so
// without this step it could overwrite the core with stale values.
void take_from_core() {
    currentConfig.coreOptions = VexaOptions;
    currentConfig.soundRate = VexaSampleRate;
    currentConfig.regionOverride = VexaRegionForce;
}

void unbind_six_button_keys() {
    constexpr uint32_t kExtraButtons = kPadX | kPadY | kPadZ | kPadMode;
    // The bits are cleared in currentConfig itself, so switching six buttons on again does not
    // bring the old bindings back.
    for (uint32_t& word : currentConfig.keyActions) word &= ~kExtraButtons;
    for (auto& joystick : currentConfig.joyActions) {
        for (uint32_t& word : joystick) word &= ~kExtraButtons;
    }
}

void hand_to_core() {
    VexaSampleRate = currentConfig.soundRate;
    VexaOptions = currentConfig.coreOptions;
    VexaRegionForce = currentConfig.regionOverride;
    // A forced region settles the PAL flag at once. With 0, the automatic choice, the flag keeps
    // its present value.
    if (VexaRegionForce != 0) {
        Vexa.m.pal = VexaRegionForce == kRegionJapanPal || VexaRegionForce == kRegionEurope;
    }
    if (!core_option(kOptionSixButtons)) unbind_six_button_keys();
}

// The clock has many steps, so it runs at its own pace for as long as the key is held.
void run_cpu_clock(uint32_t keys) {
    // The main loop stands still meanwhile, so this one draws and reads the buttons itself. The
    // first step comes at once and the others some 50 ms apart: from 300 to 428 by 4 is 32 steps,
    // about 1.6 seconds plus the drawing.
    while ((keys & kKeysLeftRight) && !gp2x_quit_requested()) {
        step_cpu_clock(keys & kButtonRight);
        draw();
        gp2x_sleep(kMenuPollMicroseconds);
        keys = gp2x_buttons_read();
    }
}

// Covers the entries that have no plain switch or range behind them; the rest fall to the default,
// having been changed in read_keys. With LEFT and RIGHT both down, RIGHT wins.
void change_value(int32_t id, uint32_t keys) {
    const bool forward = keys & kButtonRight;
    switch (id) {
        case kRenderer:
            // LEFT selects the accurate renderer and RIGHT the fast one, so a repeated key changes
            // nothing further.
            currentConfig.coreOptions &= ~kOptionFastRenderer;
            if (forward) currentConfig.coreOptions |= kOptionFastRenderer;
            break;
        case kSoundQuality: step_sound_quality(forward); break;
        case kRegion: step_region(forward); break;
        case kConfirmation: step_confirmation(forward); break;
        case kCpuClock: run_cpu_clock(keys); break;
        case kStoreGlobal:
        case kStoreForGame:
        case kLoadProfile:
            // Adding 9 instead of subtracting 1 keeps the remainder from going negative: LEFT from
            // profile 0 gives 9.
            configProfile = (configProfile + (forward ? 1 : kProfiles - 1)) % kProfiles;
            update_visible_lines();
            break;
        default: break;
    }
}

void store_configuration(bool for_game) {
    // Comes before the write, so that the core has the new values and unwanted button bindings are
    // already cleared.
    hand_to_core();
    const bool stored = emu_WriteConfig(for_game);
    copy_text(menuMessage, stored ? "configuracao salvada" : "falhou em subscrever configuracao");
}

void load_configuration() {
    const bool loaded = emu_ReadGameConfig();
    copy_text(menuMessage, loaded ? "Configuracao carregada" : "falhou em carregar configuração");
}

// True when a configuration was stored or loaded.
bool act_on(int32_t id) {
    switch (id) {
        case kCdOptions: menu_cd_options(); return false;
        case kAdvancedOptions: menu_advanced_options(); return false;
        case kStoreGlobal:
        case kStoreForGame: store_configuration(id == kStoreForGame); return true;
        case kLoadProfile: load_configuration(); return true;
        default: return false;
    }
}

}  // namespace

int menu_options() {
    take_from_core();
    update_visible_lines();
    // menu_cd_options can ask for a reload, which has to end this menu too.
    while (engineState != VGS_ReloadRom && !gp2x_quit_requested()) {
        draw();
        const uint32_t keys = menu.read_keys(kKeysOfOptions);
        // Taken after read_keys, which may move the cursor, and before change_value, which may
        // move it again by hiding a line. Both actions below thus concern the same entry.
        const int32_t id = menu.selected();
        if (keys & kKeysLeftRight) change_value(id, keys);
        // The 1 makes the root menu keep menuMessage, which now holds the outcome.
        if ((keys & kButtonA) && act_on(id)) return 1;
        if (keys & kKeysLeaveOptions) {
            // The core gets the edits here or in store_configuration, not after each change. A new
            // setting of which the core holds its own copy must be added to hand_to_core and
            // take_from_core.
            hand_to_core();
            break;
        }
    }
    return 0;
}
