// A table of entries with its place on the screen and its cursor.
#pragma once

#include <cstdint>

#include "platform/common/menu_entry.h"
#include "platform/device/menu/keys.h"

struct ListMenu {
    MenuTable table;
    int x;
    int y;
    int bar_width;
    int cursor = 0;  // among the lines that show

    int32_t selected() const { return me_visible_id(table, cursor); }

    // After lines were hidden.
    void clamp_cursor();

    void draw(menu_custom_draw custom_draw = nullptr, const void* param = nullptr) const;

    // Waits for a key of `mask` and returns the button word. UP and DOWN have moved the cursor by then, and
    // LEFT, RIGHT and A have changed the switch or range under it.
    uint32_t read_keys(uint32_t mask);
};
