// The program from start-up to shutdown.
#pragma once

// Returns the exit status.
int run_program(int argc, char** argv);
