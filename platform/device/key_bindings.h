// From the handheld's buttons to the actions bound to them.
#pragma once

#include <array>
#include <cstdint>

// An action bound to two or more keys is a combination: it needs two of them held together.
void find_key_combinations();

// One action word for each player.
std::array<uint32_t, 2> actions_of(uint32_t buttons);
