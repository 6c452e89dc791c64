// Keeps the Z80 abreast of the 68000, which may stop and start it at any moment by taking its bus.
#pragma once

#include <cstdint>

#include "core/bulk_work.h"
#include "core/clock.h"
#include "core/machine.h"
#include "core/z80_host.h"

constexpr int kZ80CyclesPerLine = 228;

// About 15/32: the Z80's clock is a little under half the 68000's.
constexpr int32_t to_z80_cycles(int32_t m68k_cycles) { return (m68k_cycles >> 1) - (m68k_cycles >> 5); }

inline bool z80_running() { return (VexaOptions & kOptionZ80) && Vexa.m.z80Run && !bulk_work_overdrawn(); }

// The bus-request register at 0xa11100.
uint16_t z80_bus_status();
void request_z80_bus();
void release_z80_bus();

// The Z80's cycle account for one frame that is run line by line.
class Z80LineBudget {
public:
    void start_frame() {
        aim_ = Vexa.m.pal ? kLeadPal : kLeadNtsc;
        if (!z80_running()) return;
        Vexa.m.z80Run |= kZ80InStep;
        run_to_aim();
    }

    // After the 68000 has had its share of the line.
    void run_line(int cycles) {
        if (!z80_running()) return;
        if (Vexa.m.z80Run & kZ80InStep) {
            aim_ += cycles;
        } else {
            const int32_t since_release = to_z80_cycles(frame_clock() - VexaZ80SyncCycle);
            aim_ += since_release >= 0 && since_release < cycles ? since_release : cycles;
            Vexa.m.z80Run |= kZ80InStep;
        }
        run_to_aim();
    }

private:
    static constexpr int kLeadNtsc = 7;
    static constexpr int kLeadPal = -40;

    void run_to_aim() {
        if (aim_ > done_) done_ += Z80CoreExec(&VexaZ80Context, aim_ - done_);
    }

    int32_t aim_ = 0;
    int32_t done_ = 0;
};
