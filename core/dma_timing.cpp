#include "core/dma_timing.h"

#include <cstdint>

#include "core/clock.h"
#include "core/video/registers.h"

namespace {

enum DmaKind : uint8_t { kToVram, kToCramOrVsram, kFill, kCopy };

// The tables have a row for each state of the display and a column for each kind.
constexpr int32_t VexaDmaTransfersPerLine[4][4] = {
    {83, 167, 166, 83},    // blanked, 256 pixels
    {102, 205, 204, 102},  // blanked, 320 pixels
    {16, 16, 15, 8},       // active, 256 pixels
    {24, 18, 17, 9},       // active, 320 pixels
};

// In 1/256 of a cycle. Fills and copies stay inside the VDP and cost the 68000 nothing.
constexpr int32_t VexaDmaCyclesPerTransfer[4][2] = {{1523, 748}, {1224, 609}, {7808, 7808}, {5205, 6940}};

DmaKind dma_kind() {
    const int mode = Vexa.video.reg[kRegDmaSourceHigh] >> 6;
    if (mode >= kFill) return static_cast<DmaKind>(mode);
    return Vexa.video.type == kAccessVramWrite ? kToVram : kToCramOrVsram;
}

int display_row() {
    const bool active = vdp_display_enabled() && !(Vexa.video.status & kStatusVblank);
    return (active ? 2 : 0) + (vdp_wide() ? 1 : 0);
}

}  // namespace

int VexaDmaBusyCycles() {
    const DmaKind kind = dma_kind();
    const bool holds_bus = kind < kFill;
    const int row = display_row();
    const int words = Vexa.m.dmaWordsLeft;
    const int limit = VexaDmaTransfersPerLine[row][kind];

    if (words > limit) {
        Vexa.m.dmaWordsLeft = words - limit;
        return holds_bus ? kCyclesPerLine : 0;
    }
    Vexa.m.dmaWordsLeft = 0;
    if (holds_bus) return words * VexaDmaCyclesPerTransfer[row][kind] >> 8;
    Vexa.video.status &= ~kStatusDmaBusy;
    return 0;
}
