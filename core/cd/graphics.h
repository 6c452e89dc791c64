// The graphics chip: it draws a scaled and rotated view of a map of stamps into word RAM, as tiles.
#pragma once

#include <cstdint>

#include "core/cd/mcd_state.h"

constexpr uint32_t kGraphicsBusy = 0x8000;  // of gfx_state::stamp_size

void VexaGfxReset();

// `offset` is the register's in the gate array. A write to the last register starts a job.
uint32_t VexaGfxRead(uint32_t offset);
void VexaGfxWrite(uint32_t offset, uint32_t value);

// One scan line's worth of the running job.
void VexaGfxStep();

inline bool graphics_busy() { return mcd().rot_comp.stamp_size & kGraphicsBusy; }
