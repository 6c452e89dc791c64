// The handheld's buttons, by their bit in the word that gp2x_buttons_read returns.
#pragma once

#include <cstdint>

// The bits up to Down match the pins of port D in the simulated board's wiring, except Start: it
// is on pin 17 of port C, and as Select has bit 17, Start has bit 16.
constexpr uint32_t kButtonA = 1u << 0;
constexpr uint32_t kButtonB = 1u << 1;
constexpr uint32_t kButtonY = 1u << 2;
constexpr uint32_t kButtonLeft = 1u << 5;
constexpr uint32_t kButtonUp = 1u << 6;
constexpr uint32_t kButtonL = 1u << 14;
constexpr uint32_t kButtonR = 1u << 15;
constexpr uint32_t kButtonStart = 1u << 16;
constexpr uint32_t kButtonSelect = 1u << 17;
constexpr uint32_t kButtonRight = 1u << 18;
constexpr uint32_t kButtonX = 1u << 19;
constexpr uint32_t kButtonDown = 1u << 27;
constexpr uint32_t kButtonPower = 1u << 29;

constexpr uint32_t kAllButtons = kButtonA | kButtonB | kButtonY | kButtonLeft | kButtonUp | kButtonL |
                                 kButtonR | kButtonStart | kButtonSelect | kButtonRight | kButtonX |
                                 kButtonDown | kButtonPower;
// Stops the build when a bit is added, moved to a free place or given to two buttons.
static_assert(kAllButtons == 0x280fc067);
