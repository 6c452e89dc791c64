// The four operators of an FM channel, and the eight ways of connecting them.
#pragma once

#include <cstdint>

#include "core/sound/fm_chip.h"
#include "core/sound/fm_envelope.h"

// Where a channel's samples are added: every `stride` words from `first`, and with `both_sides` into
// the following word as well.
struct fm_destination {
    int32_t* first;
    int stride;
    bool both_sides;
};

using fm_phase_steps = uint32_t[kFmOperators];

// Renders at most a block. Returns whether any sample was not 0.
bool fm_run_operators(fm_channel& channel, const fm_phase_steps& steps, const fm_block_gains& gains,
                      int samples, fm_destination destination);
