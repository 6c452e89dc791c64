/*
 * Turns the raw button state into menu key presses that repeat while held. A wait first sits out
 * the repeat interval for as long as the buttons match the word seen last, then polls until a
 * wanted button is down. The delay, the repeat count and that last word are shared by all screens
 * and carry over from one call to the next.
 */
#include "platform/device/menu/keys.h"

#include <algorithm>

#include "platform/common/config.h"
#include "platform/device/device.h"

namespace {

// A held button repeats after this many delays.
constexpr int kDelaysPerRepeat = 6;
constexpr int kFirstDelay = 50000;
constexpr int kShortestDelay = 15000;
constexpr int kShortestSleep = 30000;  // anything shorter is counted in CPU cycles

int keyRepeatDelay = kFirstDelay;
int keyRepeatCount = 0;
uint32_t keyLastState = 0;

void pause_for(int microseconds) {
    if (microseconds >= kShortestSleep) {
        gp2x_sleep(microseconds);
    } else {
        gp2x_delay_cycles(microseconds * currentConfig.cpuClock);
    }
}

// Sits out the time between two repeats, unless the buttons change. False if they already had.
bool wait_while_held(int delay) {
    int delays = 0;
    while (delays < kDelaysPerRepeat && gp2x_buttons_read() == keyLastState && !gp2x_quit_requested()) {
        pause_for(delay);
        ++delays;
    }
    return delays > 0;
}

uint32_t poll_for(uint32_t mask) {
    bool fresh_press = false;
    uint32_t keys = gp2x_buttons_read();
    while (!(keys & mask) && !gp2x_quit_requested()) {
        gp2x_sleep(kMenuPollMicroseconds);
        keys = gp2x_buttons_read();
        // A button let go and pressed again gives the same word as before, so having waited here
        // must also restart the repeat.
        fresh_press = true;
    }
    if (fresh_press || keys != keyLastState) {
        keyRepeatDelay = kFirstDelay;
        keyRepeatCount = 0;
    }
    keyLastState = keys;
    return gp2x_quit_requested() ? 0 : keys;
}

}  // namespace

uint32_t menu_wait_keys(uint32_t mask) {
    // Six delays make one interval: 300 ms for the first two repeats, 150 ms for the next two, 75
    // ms for two more, then a steady 90 ms.
    if (keyRepeatCount == 2 || keyRepeatCount == 4) keyRepeatDelay /= 2;
    if (keyRepeatCount == 6) keyRepeatDelay = kShortestDelay;
    if (wait_while_held(keyRepeatDelay)) ++keyRepeatCount;
    return poll_for(mask);
}

uint32_t menu_wait_any_key() {
    wait_while_held(kFirstDelay);
    return poll_for(kAllButtons) & kAllButtons;
}

bool menu_wait_release(uint32_t mask) {
    while ((gp2x_buttons_read() & mask) && !gp2x_quit_requested()) gp2x_sleep(kMenuPollMicroseconds);
    return !gp2x_quit_requested();
}

int menu_step_cursor(int cursor, int lines, uint32_t keys) {
    if (keys & kButtonUp) cursor = cursor > 0 ? cursor - 1 : lines - 1;
    if (keys & kButtonDown) cursor = cursor < lines - 1 ? cursor + 1 : 0;
    return cursor;
}

int menu_jump_cursor(int cursor, int lines, int distance) {
    return std::max(0, std::min(cursor + distance, lines - 1));
}
