// Names for the VDP's registers and their bits.
#pragma once

#include <cstdint>

#include "core/machine.h"

constexpr int kVramSize = sizeof Vexa.vram;

enum VdpRegister : uint8_t {
    kRegMode1 = 0,
    kRegMode2 = 1,
    kRegPlaneA = 2,
    kRegWindow = 3,
    kRegPlaneB = 4,
    kRegSprites = 5,
    kRegBackground = 7,
    kRegHintCounter = 10,
    kRegMode3 = 11,
    kRegMode4 = 12,
    kRegHscroll = 13,
    kRegIncrement = 15,
    kRegPlaneSize = 16,
    kRegWindowX = 17,
    kRegWindowY = 18,
    kRegDmaLengthLow = 19,
    kRegDmaLengthHigh = 20,
    kRegDmaSourceLow = 21,
    kRegDmaSourceMiddle = 22,
    kRegDmaSourceHigh = 23,  // bits 7-6 are the DMA mode
};

constexpr uint8_t kMode1HintEnable = 0x10;

constexpr uint8_t kMode2Tall = 0x08;  // 240 lines instead of 224
constexpr uint8_t kMode2DmaEnable = 0x10;
constexpr uint8_t kMode2VintEnable = 0x20;
constexpr uint8_t kMode2DisplayEnable = 0x40;

constexpr uint8_t kMode3HscrollFine = 0x01;     // with the next bit, a value for each line, not each 8
constexpr uint8_t kMode3HscrollVaries = 0x02;   // down the screen
constexpr uint8_t kMode3VscrollColumns = 0x04;  // a value for every two cells

constexpr uint8_t kMode4Wide = 0x01;  // 320 pixels instead of 256
constexpr uint8_t kMode4DoubleInterlace = 0x06;
constexpr uint8_t kMode4ShadowHighlight = 0x08;

// kRegWindowX and kRegWindowY
constexpr uint8_t kWindowEdge = 0x1f;       // in pairs of cells across, in cells down
constexpr uint8_t kWindowAfterEdge = 0x80;  // the window lies to its right, or below it

// The top bits of kRegDmaSourceHigh; the two other values mean a transfer from the 68000's bus.
constexpr uint8_t kDmaModeBits = 0xc0;
constexpr uint8_t kDmaModeFill = 0x80;
constexpr uint8_t kDmaModeCopy = 0xc0;

// video_state::command
constexpr uint32_t kCommandDma = 0x80;

// video_state::type
constexpr uint8_t kAccessVramRead = 0;
constexpr uint8_t kAccessVramWrite = 1;
constexpr uint8_t kAccessCramWrite = 3;
constexpr uint8_t kAccessVsramRead = 4;
constexpr uint8_t kAccessVsramWrite = 5;
constexpr uint8_t kAccessCramRead = 8;

// video_state::status
constexpr uint32_t kStatusPal = 0x001;
constexpr uint32_t kStatusDmaBusy = 0x002;
constexpr uint32_t kStatusHblank = 0x004;
constexpr uint32_t kStatusVblank = 0x008;
constexpr uint32_t kStatusSpriteCollision = 0x020;
constexpr uint32_t kStatusVintHappened = 0x080;
constexpr uint32_t kStatusFifoFull = 0x100;
constexpr uint32_t kStatusFifoEmpty = 0x200;
constexpr uint32_t kStatusAlwaysSet = 0x3400;

// video_state::pendingInts, and the 68000 levels they raise
constexpr uint8_t kPendingHint = 0x10;
constexpr uint8_t kPendingVint = 0x20;
constexpr int kHintLevel = 4;
constexpr int kVintLevel = 6;

inline bool vdp_hint_enabled() { return Vexa.video.reg[kRegMode1] & kMode1HintEnable; }
inline bool vdp_vint_enabled() { return Vexa.video.reg[kRegMode2] & kMode2VintEnable; }
inline bool vdp_display_enabled() { return Vexa.video.reg[kRegMode2] & kMode2DisplayEnable; }
inline bool vdp_tall() { return Vexa.video.reg[kRegMode2] & kMode2Tall; }
inline bool vdp_wide() { return Vexa.video.reg[kRegMode4] & kMode4Wide; }
inline bool vdp_shadow_highlight() { return Vexa.video.reg[kRegMode4] & kMode4ShadowHighlight; }
inline bool vdp_double_interlace() {
    return (Vexa.video.reg[kRegMode4] & kMode4DoubleInterlace) == kMode4DoubleInterlace;
}

// The value of a register and, as its high byte, the next.
inline uint16_t vdp_register_pair(VdpRegister low) {
    return Vexa.video.reg[low + 1] << 8 | Vexa.video.reg[low];
}
