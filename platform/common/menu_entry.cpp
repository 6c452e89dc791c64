/*
 * Works on a menu's table of lines, whose entries point at the settings they change, so a new
 * value is in force at once. Positions on the screen count visible lines only, while ids find an
 * entry whether it shows or not.
 */
#include "platform/common/menu_entry.h"

#include <algorithm>

#include "core/log.h"
#include "platform/common/menu_text.h"
#include "platform/common/screen.h"

namespace {

constexpr int kValueColumn = 216;

void draw_labelled(const menu_entry& entry, int x, int y) {
    const int value_x = x + kValueColumn;
    // A label with a value must end before the value column; an action may run to the screen's
    // edge.
    menu_text_fit(x, y, entry.label, entry.kind == EntryKind::kAction ? kScreenWidth : value_x);
    if (entry.kind == EntryKind::kSwitch) menu_printf(value_x, y, *entry.var & entry.mask ? "ON" : "OFF");
    if (entry.kind == EntryKind::kRange) menu_printf(value_x, y, "%i", *entry.var);
}

}  // namespace

int me_visible_count(MenuTable table) {
    return static_cast<int>(
        std::count_if(table.begin(), table.end(), [](const menu_entry& entry) { return entry.visible; }));
}

int32_t me_visible_id(MenuTable table, int n) {
    for (const menu_entry& entry : table) {
        if (!entry.visible) continue;
        if (n == 0) return entry.id;
        --n;
    }
    return table.back().id;
}

int me_id2offset(MenuTable table, int32_t id) {
    for (size_t offset = 0; offset < table.size(); ++offset) {
        if (table[offset].id == id) return static_cast<int>(offset);
    }
    gp2x_log("%s: id %i not found\n", "me_id2offset", id);
    return 0;
}

void me_set_visible(MenuTable table, int32_t id, bool visible) {
    table[me_id2offset(table, id)].visible = visible;
}

bool me_change_value(MenuTable table, int32_t id, bool is_next) {
    const menu_entry& entry = table[me_id2offset(table, id)];
    // Flips just the mask's bits, whichever way the user pressed.
    if (entry.kind == EntryKind::kSwitch) *entry.var ^= static_cast<int32_t>(entry.mask);
    if (entry.kind == EntryKind::kRange) {
        *entry.var = std::clamp<int32_t>(*entry.var + (is_next ? 1 : -1), entry.min, entry.max);
    }
    return entry.kind != EntryKind::kAction;
}

void me_draw_list(MenuTable table, int x, int y, menu_custom_draw custom_draw, const void* param) {
    for (const menu_entry& entry : table) {
        if (!entry.visible) continue;
        if (entry.label) {
            draw_labelled(entry, x, y);
        } else if (custom_draw) {
            custom_draw(entry, x, y, param);
        }
        // A line without a label takes its height too, even when nothing draws it.
        y += kMenuLineHeight;
    }
}
