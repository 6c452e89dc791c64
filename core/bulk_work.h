// A few writes make the emulator move a whole memory at once: a DMA, a change of word RAM's mode, a
// switch of the ROM bank. A program that did nothing else would make one frame last for minutes, with
// the buttons unread. So a frame has an allowance, and the CPU that overdraws it waits for the next.
#pragma once

#include <cstdint>

// Hundreds of times what the VDP can move in a frame.
constexpr uint32_t kBulkBytesPerFrame = 16 << 20;

extern uint32_t bulk_bytes_in_frame;

inline bool bulk_work_overdrawn() { return bulk_bytes_in_frame > kBulkBytesPerFrame; }

// The work itself is always done in full.
void count_bulk_work(uint32_t bytes);
