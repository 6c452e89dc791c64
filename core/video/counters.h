// Where the beam is, as a game reads it.
#pragma once

#include <cstdint>

// The V counter in the high byte, the H counter in the low.
uint16_t read_hv_counter();
