/*
 * Lets the user bind keys to a list of actions by pressing them while the cursor is on an action.
 * The bindings live in currentConfig.keyActions, one word for each key, which holds action bits
 * and the player it serves; the screen reads them afresh for every drawing, so a change shows at
 * once. The loop keeps track of SELECT, since pressing it clears an action and holding it lets UP
 * and DOWN be bound instead of moving the cursor.
 */
#include "platform/device/menu/key_binding.h"

#include <bit>
#include <string>

#include "platform/common/config.h"
#include "platform/device/device.h"
#include "platform/device/menu/keys.h"
#include "platform/device/menu/page.h"

namespace {

// SELECT is left out because it clears bindings here.
constexpr uint32_t kBindableButtons = kAllButtons & ~kButtonSelect;
constexpr int kMostKeysPerAction = 2;
constexpr size_t kLongestKeyList = 20;
constexpr int kListY = 40;
constexpr int kHelpX = 30;

// As a button word.
uint32_t keys_bound_to(uint32_t action, int player) {
    uint32_t keys = 0;
    for (int key = 0; key < kKeyCount; ++key) {
        const uint32_t word = currentConfig.keyActions[key];
        const auto owner = static_cast<int>((word & kActionPlayer) >> kActionPlayerShift);
        // kNoPlayer takes the key whoever it serves.
        if ((word & action) && (player == kNoPlayer || owner == player)) keys |= 1u << key;
    }
    return keys;
}

template <typename Visit>
void for_each_key(uint32_t keys, Visit visit) {
    for (int key = 0; key < kKeyCount; ++key) {
        if (keys >> key & 1) visit(key);
    }
}

std::string key_list(uint32_t keys) {
    std::string list;
    for_each_key(keys, [&](int key) {
        if (!list.empty()) list += " + ";
        list += key_name(key);
    });
    return list.substr(0, kLongestKeyList);
}

// The other actions of those keys stay, as just this bit is cleared.
void unbind_all(uint32_t action, int player) {
    for_each_key(keys_bound_to(action, player), [&](int key) { currentConfig.keyActions[key] &= ~action; });
}

void toggle_binding(int key, uint32_t action, int player) {
    uint32_t& word = currentConfig.keyActions[key];
    // With no key or one bound, a press flips the bit. With two, it can only take the action away,
    // so a third key is not added.
    if (std::popcount(keys_bound_to(action, player)) < kMostKeysPerAction) {
        word ^= action;
    } else {
        word &= ~action;
    }
    // A button serves one player, so its other pad actions change sides with it.
    if (player != kNoPlayer && (word & action)) word = (word & ~kActionPlayer) | player << kActionPlayerShift;
}

void draw_help(bool on_action) {
    if (on_action) {
        // Two of these are too long for the menu font, and a paragraph in two fonts reads badly.
        text6x8_out(kHelpX, 180, "Pressione o botao para vincular/desvincular", menuTextColor);
        text6x8_out(kHelpX, 190, "Use SELECT para limpar", menuTextColor);
        text6x8_out(kHelpX, 200, "Para vincular UP/DOWN, segurar SELECT", menuTextColor);
        text6x8_out(kHelpX, 210, "Select \"feito\" para sair", menuTextColor);
    } else {
        menu_printf(kHelpX, 190, "Usar Opcoes -> Salvar cfg");
        menu_printf(kHelpX, 200, "Salvar controles");
        menu_printf(kHelpX, 210, "Pressione A ou B para sair");
    }
}

void draw(std::span<const KeyAction> actions, int player, int cursor) {
    const bool emulator = player == kNoPlayer;
    const int x = emulator ? 40 : 80;
    menu_page_begin();
    if (emulator) {
        menu_printf(80, 20, "Controles do emulador");
    } else {
        menu_printf(80, 20, "Player %i controls", player + 1);
    }
    menu_draw_cursor(x, kListY, cursor, emulator ? 130 : 66);
    int line = 0;
    for (const KeyAction& action : actions) {
        const std::string keys = key_list(keys_bound_to(action.bit, player));
        menu_printf(x, menu_line_y(kListY, line++), "%s : %s", action.label, keys.c_str());
    }
    menu_printf(x, menu_line_y(kListY, line), "Feito");
    // line has reached actions.size() by now, the line of Feito.
    draw_help(cursor < line);
    menu_page_show();
}

}  // namespace

void menu_key_binding(std::span<const KeyAction> actions, int player) {
    const int done_line = static_cast<int>(actions.size());
    int cursor = 0;
    bool select_was_down = false;
    while (!gp2x_quit_requested()) {
        draw(actions, player, cursor);
        const uint32_t keys = menu_wait_any_key();
        const bool select_down = keys & kButtonSelect;
        // With SELECT held, UP and DOWN go on to be bound.
        if (!select_down && (keys & kKeysUpDown)) {
            cursor = menu_step_cursor(cursor, done_line + 1, keys);
            select_was_down = false;
        } else if (cursor == done_line) {
            // On an action line A and B are bound like other keys, so they leave only from here.
            if (keys & (kButtonA | kButtonB)) return;
        } else {
            const uint32_t action = actions[cursor].bit;
            // Clears once as SELECT goes down. Doing it on the passes that follow would wipe out a
            // key just bound with SELECT still held.
            if (select_down && !select_was_down) unbind_all(action, player);
            for_each_key(keys & kBindableButtons, [&](int key) { toggle_binding(key, action, player); });
            select_was_down = select_down;
        }
    }
}
