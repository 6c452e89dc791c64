// The I/O chip at 0xa10000: the version register and the two pad ports.
#pragma once

#include <cstdint>

#include "core/machine.h"

constexpr bool is_io_register(uint32_t address) { return (address & 0xffffe0) == 0xa10000; }
uint8_t io_register_read(uint32_t address);
void io_register_write(uint32_t address, uint8_t value);

// What the data register of port 0 or 1 reads.
uint8_t VexaPadRead(int port);

// Once a line. A six-button pad that is left alone for about 1.5 ms starts its sequence over.
inline void age_six_button_pads() {
    constexpr uint8_t kTimeoutLines = 26;
    if (!(VexaOptions & kOptionSixButtons)) return;
    for (int port = 0; port < 2; ++port) {
        if (Vexa.m.padTimeout[port]++ >= kTimeoutLines) Vexa.m.padPhase[port] = 0;
    }
}
