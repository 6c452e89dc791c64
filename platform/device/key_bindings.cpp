#include "platform/device/key_bindings.h"

#include <bit>

#include "platform/common/buttons.h"
#include "platform/common/config.h"

namespace {

uint32_t comboActions;

uint32_t lowest(uint32_t keys) { return keys & -keys; }

uint32_t binding_of(uint32_t key) { return currentConfig.keyActions[std::countr_zero(key)]; }

// The first of `keys` that is bound to one of `actions`; 0 for none.
uint32_t find_partner(uint32_t keys, uint32_t actions) {
    for (; keys; keys ^= lowest(keys)) {
        if (binding_of(lowest(keys)) & actions) return lowest(keys);
    }
    return 0;
}

}  // namespace

void find_key_combinations() {
    uint32_t bound = 0;
    comboActions = 0;
    // Only keys that can be pressed count: the volume is bound by default to two that this handheld lacks.
    for (uint32_t keys = kAllButtons; keys; keys ^= lowest(keys)) {
        const uint32_t binding = binding_of(lowest(keys));
        const uint32_t second_pad = binding & kActionPlayer ? kActionPadButtons : 0;
        const uint32_t counted = binding & ~(kActionPlayer | second_pad);
        comboActions |= bound & counted;
        bound |= counted;
    }
}

std::array<uint32_t, 2> actions_of(uint32_t buttons) {
    std::array<uint32_t, 2> actions = {};
    uint32_t keys = buttons & kAllButtons;
    while (keys) {
        const uint32_t binding = binding_of(lowest(keys));
        keys ^= lowest(keys);
        // A pair gives its combination and nothing else; a key alone gives everything else.
        const uint32_t partner = find_partner(keys, binding & comboActions);
        keys ^= partner;
        actions[binding >> kActionPlayerShift & 1] |= binding & (partner ? comboActions : ~comboActions);
    }
    return actions;
}
