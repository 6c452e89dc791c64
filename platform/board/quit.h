// How a board comes to answer yes to quit_requested.
#pragma once

namespace board {

void request_quit();

// Makes Ctrl-C, a hang-up and a kill requests to quit, so that they end the program with its saves written.
void catch_quit_signals();

}  // namespace board
