// Menus that are tables of lines: which lines show, how their values change, and how they are drawn.
#pragma once

#include <cstdint>
#include <span>

enum class EntryKind {
    kAction = 1,  // the menu itself knows what the line does
    kSwitch = 2,
    kRange = 3,
};

struct menu_entry {
    const char* label;  // null for a line that the menu draws itself
    EntryKind kind;
    int32_t id;
    int32_t* var = nullptr;
    uint32_t mask = 0;  // of a switch
    int8_t min = 0;     // of a range
    int8_t max = 0;
    bool visible = true;
};

inline menu_entry me_action(int32_t id, const char* label) { return {label, EntryKind::kAction, id}; }

inline menu_entry me_custom(int32_t id) { return me_action(id, nullptr); }

inline menu_entry me_switch(int32_t id, const char* label, uint32_t& bits, uint32_t mask) {
    return {label, EntryKind::kSwitch, id, reinterpret_cast<int32_t*>(&bits), mask};
}

inline menu_entry me_range(int32_t id, const char* label, int32_t& value, int8_t min, int8_t max) {
    return {label, EntryKind::kRange, id, &value, 0, min, max};
}

using MenuTable = std::span<menu_entry>;  // never empty
using menu_custom_draw = void (*)(const menu_entry& entry, int x, int y, const void* param);

int me_visible_count(MenuTable table);
// The id on the n-th line that shows; beyond them, the table's last.
int32_t me_visible_id(MenuTable table, int n);

// An id that the table lacks is logged and stands for the first entry.
int me_id2offset(MenuTable table, int32_t id);
void me_set_visible(MenuTable table, int32_t id, bool visible);
// Flips a switch or steps a range. False for any other line.
bool me_change_value(MenuTable table, int32_t id, bool is_next);

void me_draw_list(MenuTable table, int x, int y, menu_custom_draw custom_draw = nullptr,
                  const void* param = nullptr);
