// Waiting for the buttons in a menu. Every wait gives up once the program has been told to quit.
#pragma once

#include <cstdint>

#include "platform/common/buttons.h"

constexpr uint32_t kKeysUpDown = kButtonUp | kButtonDown;
constexpr uint32_t kKeysLeftRight = kButtonLeft | kButtonRight;
constexpr uint32_t kKeysLeaveOptions = kButtonB | kButtonY;
constexpr uint32_t kKeysOfOptions = kKeysUpDown | kKeysLeftRight | kButtonA | kKeysLeaveOptions;
constexpr uint32_t kKeysOfScrollingList =
    kKeysUpDown | kKeysLeftRight | kButtonL | kButtonR | kButtonA | kButtonB;

constexpr int kMenuPollMicroseconds = 50000;

// Returns the whole button word once a button of `mask` is down, or 0 on quitting. Buttons that are held
// repeat, and faster as time goes on.
uint32_t menu_wait_keys(uint32_t mask);

// The same for any button, repeating at a slow and even pace. The word holds nothing but buttons.
uint32_t menu_wait_any_key();

// Until all the buttons of `mask` are up. False on quitting.
bool menu_wait_release(uint32_t mask);

// UP and DOWN move a cursor over `lines` lines, and round at both ends.
int menu_step_cursor(int cursor, int lines, uint32_t keys);
// A longer move stops at the ends.
int menu_jump_cursor(int cursor, int lines, int distance);
