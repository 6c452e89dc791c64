// The main CPU's dealings with the sub CPU.
#pragma once

#include <stdbool.h>

#include "demo/cd/disc.h"

// Loads its BIOS, gives it the word RAM and lets it run. Returns whether it then answers a command rightly.
bool sub_cpu_start(void);

// False, and nothing is sent, while the command before is unanswered.
bool sub_cpu_send(uint16_t code);

bool label_is_waiting(void);
// From the controller's data port. Returns whether it arrived whole.
bool receive_label(Label* label);
