// The two renderers, as the frame loops and the front-end see them.
#pragma once

#include <cstdint>

// The line renderer. An 8-bit pixel is a colour RAM index in bits 5-0, with these on top:
constexpr uint8_t kPixelShadow = 0x40;
constexpr uint8_t kPixelHighlight = 0x80;

void LineFrameBegin();
// Draws a line, converts it to VexaLineOutPtr, and calls VexaLineHook.
int VexaLineDraw(int line);

constexpr int kLineOutNative16 = 0;
constexpr int kLineOutRgb565 = 1;
constexpr int kLineOut8 = 2;
void VexaLineOutputSelect(int mode);

extern void (*VexaLineOutFn)(int shadowHighlight);  // null for no output

// The 8-bit line between its margins, then a line of output for when the front-end has given none.
constexpr int kLineMargin = 8;
constexpr int kLinePositions = kLineMargin + 320 + kLineMargin;
extern uint8_t VexaLineBuf[kLinePositions + 1280];

extern void* VexaLineOutPtr;  // 4-byte aligned
alignas(512) extern uint16_t VexaLinePalette[256];

extern uint32_t VexaRenderFlags;
constexpr uint32_t kRenderSpriteTableMoved = 0x01;
constexpr uint32_t kRenderWindowMixed = 0x02;  // the window has shown both priorities in this frame
constexpr uint32_t kRenderAccurateSprites = 0x04;
constexpr uint32_t kRenderInterlacedSprites = 0x08;
constexpr uint32_t kRenderVramWritten = 0x10;  // anywhere, since the last line drew its sprites
// Colour RAM changed in mid-frame: 8-bit pixels above 63 refer to its copies in VexaLinePalette.
constexpr uint32_t kRenderPaletteTracked = 0x20;
constexpr uint32_t kRenderPlaneAllHigh = 0x40;  // a plane has no low-priority tile on this line
constexpr uint32_t kRenderLineUnshadowed = 0x80;
constexpr uint32_t kRenderSpriteTableWritten = 0x100;  // where the sprite cache was read from

// The VRAM that the line renderer's sprite cache was read from, where a write calls for a full parse:
// the 128 entries that a link reaches from the table's start. All of VRAM while the cache no longer
// matches what a full parse would give: after a refresh, or once the table has moved.
struct SpriteTableWatch {
    uint32_t start;
    uint32_t bytes;
};
extern SpriteTableWatch LineSpriteWatch;
constexpr uint32_t kSpriteTableBytes = 128 * 8;

// For a write of `bytes` at `address`, which wrap at the end of VRAM.
inline void note_vram_written(uint16_t address, uint32_t bytes) {
    const uint16_t table = LineSpriteWatch.start;
    const bool watched = bytes > 0xffff || static_cast<uint16_t>(table - address) < bytes ||
                         static_cast<uint16_t>(address - table) < LineSpriteWatch.bytes;
    VexaRenderFlags |= watched ? kRenderVramWritten | kRenderSpriteTableWritten : kRenderVramWritten;
}

// A table starts at an even address, so a word is either in it or not.
inline void note_vram_word_written(uint16_t address) {
    const bool watched = static_cast<uint16_t>(address - LineSpriteWatch.start) < LineSpriteWatch.bytes;
    VexaRenderFlags |= watched ? kRenderVramWritten | kRenderSpriteTableWritten : kRenderVramWritten;
}

// For writes to the registers that place the sprite table: the sprite register itself, and the mode
// that chooses the screen's width.
void LineSpriteTableMoved();
void LineSpriteTableMayHaveMoved();

// The fast renderer. Screen pixel (x, y) lies at (x + margin, y + margin) of the front-end's buffer.
constexpr int kFastFramePitch = 328;
constexpr int kFastFrameRows = 256;
constexpr int kFastFrameMargin = 8;
extern uint8_t* VexaDraw2FB;  // 4-byte aligned; nothing is drawn while it is null

void VexaFrameDrawFast();
