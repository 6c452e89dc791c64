// A sub CPU that spins on a gate-array register is parked until the main CPU writes that register or
// an interrupt arrives, which saves emulating the loop.
#pragma once

#include <cstdint>

// Forgets all reads, and lets a parked sub CPU run on: no savestate holds what would wake it.
void reset_poll_detector();

// Notes a read of the register at `offset` and passes its value on.
uint32_t VexaCdPollRead(uint32_t offset, uint32_t value);

// The main CPU has written the register at `offset`.
void wake_sub_cpu_parked_on(uint32_t offset);
// The same, even if the sub CPU has not read it often enough to be parked.
void wake_sub_cpu_reading(uint32_t offset);

// An interrupt or a reset has taken it elsewhere.
void sub_cpu_left_poll_loop();
