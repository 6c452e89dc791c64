/*
 * Runs the page of advanced switches until the user leaves it or the program is asked to quit.
 * Each pass draws the table, reads keys through the ListMenu and checks whether to return. The
 * switch entries name the option word and bit they stand for, so the loop handles just the ways
 * out.
 */
#include "core/machine.h"
#include "platform/common/config.h"
#include "platform/device/device.h"
#include "platform/device/menu/list_menu.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

enum AdvancedId : int32_t { kVsync = 37, kZ80, kFm, kPsg, kGzip, kForgetLastRom, kDone = 47 };

menu_entry entries[] = {
    me_switch(kVsync, "Perfeito vsync", currentConfig.frontOptions, kFrontPerfectVsync),
    me_switch(kZ80, "Emular Z80", currentConfig.coreOptions, kOptionZ80),
    me_switch(kFm, "Emular YM2612 (FM)", currentConfig.coreOptions, kOptionFm),
    me_switch(kPsg, "Emular SN76496 (PSG)", currentConfig.coreOptions, kOptionPsg),
    me_switch(kGzip, "gzip savestates", currentConfig.frontOptions, kFrontGzipStates),
    me_switch(kForgetLastRom, "Nao guardar ROM usada na ultima vez", currentConfig.frontOptions,
              kFrontForgetLastRom),
    me_action(kDone, "Feito"),
};

// Lives as long as the program, so the cursor stays where the last visit left it.
ListMenu menu{.table = entries, .x = 25, .y = 50, .bar_width = 252};

}  // namespace

void menu_advanced_options() {
    while (!gp2x_quit_requested()) {
        menu_page_begin();
        menu.draw();
        menu_page_show();

        const uint32_t keys = menu.read_keys(kKeysOfOptions);
        if ((keys & kButtonA) && menu.selected() == kDone) return;
        if (keys & kKeysLeaveOptions) return;
    }
}
