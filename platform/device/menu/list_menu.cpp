/*
 * Joins a menu table to a cursor and the keys, so that drawing and key handling agree on which
 * visible line is selected.
 */
#include "platform/device/menu/list_menu.h"

#include <algorithm>

#include "platform/device/menu/page.h"

void ListMenu::clamp_cursor() { cursor = std::min(cursor, me_visible_count(table) - 1); }

void ListMenu::draw(menu_custom_draw custom_draw, const void* param) const {
    menu_draw_cursor(x, y, cursor, bar_width);
    me_draw_list(table, x, y, custom_draw, param);
}

uint32_t ListMenu::read_keys(uint32_t mask) {
    const uint32_t keys = menu_wait_keys(mask);
    // The cursor moves first, so a value change in the same press acts on the newly selected line.
    cursor = menu_step_cursor(cursor, me_visible_count(table), keys);
    if (keys & kKeysLeftRight) me_change_value(table, selected(), keys & kButtonRight);
    if (keys & kButtonA) me_change_value(table, selected(), true);
    return keys;
}
