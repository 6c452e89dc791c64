/*
 * Takes a virtual terminal for the program and hands it back afterwards. gp2x_console_open has to
 * come first, since gp2x_kbd_raw only returns -1 while no console is open. The raw step switches
 * to the terminal, saves its keyboard state, and then sets raw input and graphics mode. Failures
 * go through give_up, which runs the same restore as a normal exit; the variables below record
 * what is still to be undone.
 */
#include "platform/device/console.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <linux/vt.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/board/board.h"

namespace {

struct SavedKeyboard {
    int mode;
    termios attributes;
};

int console = -1;
int terminal = 0;           // the console's number; 0 when unknown
int previous_terminal = 0;  // the one to switch back to; 0 for none
std::optional<SavedKeyboard> saved_keyboard;

int open_terminal(const char* prefix, int number, int flags) {
    return board::open((prefix + std::to_string(number)).c_str(), flags);
}

// The number stays 0 when the kernel's query fails, and the caller accepts only numbers above 0.
int find_free_terminal() {
    int descriptor = open_terminal(board::kTerminalPrefix, 0, O_WRONLY);
    if (descriptor < 0) descriptor = open_terminal(board::kDevfsTerminalPrefix, 0, O_WRONLY);
    // A duplicate, so that the close below leaves standard input itself open.
    if (descriptor < 0) descriptor = board::dup(STDIN_FILENO);
    int number = 0;
    board::ioctl(descriptor, VT_OPENQRY, &number);
    board::close(descriptor);
    return number;
}

int active_terminal() {
    vt_stat state = {};
    return board::ioctl(console, VT_GETSTATE, &state) == 0 ? state.v_active : 0;
}

void leave_controlling_terminal() {
    const int own = board::open(board::kOwnTerminalPath, O_RDWR);
    if (own < 0) return;
    board::ioctl(own, TIOCNOTTY, 0);
    board::close(own);
}

// Without ISIG, Ctrl-C arrives as input and not as a signal. With VMIN and VTIME at 0, a read
// returns at once even when no key is waiting.
termios made_raw(termios attributes) {
    attributes.c_iflag &= ~(ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    attributes.c_lflag &= ~(ISIG | ICANON | ECHO);
    attributes.c_cc[VMIN] = 0;
    attributes.c_cc[VTIME] = 0;
    return attributes;
}

int give_up(const char* message) {
    gp2x_kbd_restore();
    std::fputs(message, stdout);
    return -1;
}

}  // namespace

int gp2x_console_open() {
    if (console >= 0) return console;

    terminal = find_free_terminal();
    if (board::is_root() && terminal > 0) {
        console = open_terminal(board::kDevfsTerminalPrefix, terminal, O_RDWR);
        if (console < 0) console = open_terminal(board::kTerminalPrefix, terminal, O_RDWR);
        if (console >= 0) leave_controlling_terminal();
    }
    // Reached without root, without a free terminal, or when neither path opens. The terminal is
    // then the one on display.
    if (console < 0) {
        console = board::open(board::kOwnTerminalPath, O_RDWR);
        terminal = active_terminal();
    }

    int mode = 0;
    if (board::ioctl(console, KDGKBMODE, &mode) < 0) return give_up("Unable to open a console terminal");
    return console;
}

int gp2x_kbd_raw() {
    // A second call must not save again: it would record the raw state as the one to go back to.
    if (console < 0 || saved_keyboard) return console;

    if (terminal > 0) {
        previous_terminal = active_terminal();
        if (board::ioctl(console, VT_ACTIVATE, terminal) == 0) board::ioctl(console, VT_WAITACTIVE, terminal);
    }

    SavedKeyboard keyboard = {};
    if (board::get_terminal_attributes(console, keyboard.attributes) < 0) {
        return give_up("ERROR: Unable to get terminal attributes\n");
    }
    if (board::ioctl(console, KDGKBMODE, &keyboard.mode) < 0) {
        return give_up("ERROR: Unable to get current keyboard mode\n");
    }
    // Stored before the first change, so that give_up can undo a setup that stopped halfway.
    saved_keyboard = keyboard;

    if (board::set_terminal_attributes(console, made_raw(keyboard.attributes)) < 0) {
        return give_up("ERROR: Unable to set terminal attributes\n");
    }
    if (board::ioctl(console, KDSKBMODE, K_MEDIUMRAW) < 0) {
        return give_up("ERORR: Unable to set keyboard in raw mode\n");
    }
    if (board::ioctl(console, KDSETMODE, KD_GRAPHICS) < 0) {
        return give_up("ERROR: Unable to set keyboard in graphics mode");
    }
    board::ioctl(console, VT_LOCKSWITCH, 1);
    return console;
}

// Each part tests its own variable and then empties it, so a second call in a row finds nothing to
// do.
void gp2x_kbd_restore() {
    if (saved_keyboard) {
        board::ioctl(console, KDSETMODE, KD_TEXT);
        board::ioctl(console, KDSKBMODE, saved_keyboard->mode);
        board::set_terminal_attributes(console, saved_keyboard->attributes);
        // Has to come before the VT_ACTIVATE below, which the kernel refuses while switching is
        // locked.
        board::ioctl(console, VT_UNLOCKSWITCH, 1);
        saved_keyboard.reset();
    }
    if (previous_terminal > 0) board::ioctl(console, VT_ACTIVATE, std::exchange(previous_terminal, 0));
    if (console >= 0) board::close(std::exchange(console, -1));
}
