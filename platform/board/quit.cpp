/*
 * Keeps a flag that a signal or a direct call sets and nothing clears, for the program to poll and
 * then end in its own way.
 */
#include "platform/board/quit.h"

#include <csignal>
#include <initializer_list>

#include "platform/board/board.h"

namespace board {
namespace {
volatile std::sig_atomic_t quitting = 0;
}

void request_quit() { quitting = 1; }

bool quit_requested() { return quitting; }

void catch_quit_signals() {
    struct sigaction action = {};
    action.sa_handler = [](int) { request_quit(); };
    // Lets system calls that can be restarted resume after the handler instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGHUP, SIGTERM}) sigaction(number, &action, nullptr);
}

}  // namespace board
