// The list of cheat codes, each switched on or off.
#include "core/cheats.h"
#include "platform/common/engine.h"
#include "platform/device/device.h"
#include "platform/device/menu/keys.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

constexpr int kDescriptionX = 38;
constexpr int kDescriptionLength = 47;
constexpr int kJump = 10;

void draw_line(int index, int y) {
    // This row has no entry in VexaCheatList, so it must return before the lookup below.
    if (index == VexaCheatCount) {
        text6x8_out(kScrollingListX, y, "done", kWhite);
        return;
    }
    const cheat_entry& cheat = VexaCheatList[index];
    const uint16_t colour = cheat.active ? kPaleYellow : kWhite;
    text6x8_out(kScrollingListX, y, cheat.active ? "ON " : "OFF", colour);
    text6x8_out_cut(kDescriptionX, y, cheat_description(cheat), colour, kDescriptionLength);
}

}  // namespace

void menu_patches() {
    // The extra row is "done", which gives the cursor a line to stand on even without cheats.
    const int lines = VexaCheatCount + 1;
    int cursor = 0;
    for (;;) {
        menu_page_begin();
        menu_draw_scrolling_list(cursor, lines, draw_line);
        menu_page_show();

        const uint32_t keys = menu_wait_keys(kKeysOfScrollingList);
        // Quitting skips VexaCheatApply and leaves menuMessage alone.
        if (gp2x_quit_requested()) return;
        cursor = menu_step_cursor(cursor, lines, keys);
        if (keys & (kButtonLeft | kButtonL)) cursor = menu_jump_cursor(cursor, lines, -kJump);
        if (keys & (kButtonRight | kButtonR)) cursor = menu_jump_cursor(cursor, lines, kJump);
        if (keys & kButtonA) {
            if (cursor == VexaCheatCount) break;
            // Only the flag changes here. VexaCheatApply runs once after the loop, whether the
            // user leaves by "done" or by B, so B does not cancel the changes.
            VexaCheatList[cursor].active = !VexaCheatList[cursor].active;
        }
        if (keys & kButtonB) break;
    }
    VexaCheatApply();
    copy_text(menuMessage, "Patches aplicado");
}
