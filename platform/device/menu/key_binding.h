// The screen on which the handheld's buttons are bound to actions.
#pragma once

#include <cstdint>
#include <span>

struct KeyAction {
    const char* label;
    uint32_t bit;  // in a word of keyActions
};

constexpr int kNoPlayer = -1;  // the emulator's own actions

void menu_key_binding(std::span<const KeyAction> actions, int player);
