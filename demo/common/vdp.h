// The video chip, set up for 320 by 224 pixels and planes of 64 by 32 cells.
#pragma once

#include <stdint.h>

#define VDP_DATA (*(volatile uint16_t*)0xc00000)
#define VDP_DATA_LONG (*(volatile uint32_t*)0xc00000)
#define VDP_CONTROL (*(volatile uint16_t*)0xc00004)
#define VDP_COMMAND (*(volatile uint32_t*)0xc00004)

enum { kScreenWidth = 320, kScreenHeight = 224, kScreenColumns = 40, kScreenRows = 28 };
enum { kPlaneColumns = 64, kPlaneRows = 32 };
enum { kTileBytes = 32, kPaletteColours = 16 };

// Video RAM. The 1536 tiles below the tables are the program's.
enum {
    kPlaneA = 0xc000,
    kWindow = 0xd000,
    kPlaneB = 0xe000,
    kSpriteTable = 0xf000,
    kScrollTable = 0xf400,
};

enum {
    kRegMode1 = 0,
    kRegMode2 = 1,
    kRegPlaneA = 2,
    kRegWindow = 3,
    kRegPlaneB = 4,
    kRegSpriteTable = 5,
    kRegBackdrop = 7,
    kRegHblankLines = 10,  // lines between horizontal interrupts, less one
    kRegMode3 = 11,
    kRegMode4 = 12,
    kRegScrollTable = 13,
    kRegIncrement = 15,
    kRegPlaneSize = 16,
    kRegWindowColumns = 17,
    kRegWindowRows = 18,
    kRegDmaLength = 19,  // and the next
    kRegDmaSource = 21,  // and the next two
};
enum { kMode1Base = 0x04, kMode1HblankInterrupt = 0x10 };
enum { kMode2Base = 0x04, kMode2Dma = 0x10, kMode2VblankInterrupt = 0x20, kMode2Display = 0x40 };
enum { kMode3LineScroll = 0x03 };
enum { kMode4Wide = 0x81 };
enum { kWindowBelow = 0x80 };

// Each component is 0 to 7.
#define RGB(red, green, blue) ((blue) << 9 | (green) << 5 | (red) << 1)

// A cell of a plane, and a sprite, are a tile number with these on top.
#define PALETTE(number) ((number) << 13)
enum { kFlipX = 0x0800, kFlipY = 0x1000, kInFront = 0x8000 };

typedef struct {
    uint16_t y;
    uint8_t size;  // SPRITE_SIZE; the tiles run down each column
    uint8_t link;
    uint16_t cell;
    uint16_t x;
} Sprite;
enum { kSpriteOrigin = 128, kMaxSprites = 80 };
#define SPRITE_SIZE(columns, rows) (4 * ((columns)-1) + (rows)-1)

static inline void vdp_set(uint16_t reg, uint8_t value) { VDP_CONTROL = 0x8000 | reg << 8 | value; }

// Commands that make the data port, or a DMA, write to a place.
static inline uint32_t to_vram(uint16_t address) {
    return 0x40000000 | (uint32_t)(address & 0x3fff) << 16 | address >> 14;
}
static inline uint32_t to_tile(uint16_t tile) { return to_vram(tile * kTileBytes); }
static inline uint32_t to_cell(uint16_t plane, uint16_t column, uint16_t row) {
    return to_vram(plane + (row * kPlaneColumns + column) * 2);
}
static inline uint32_t to_colour(uint16_t index) { return 0xc0000000 | (uint32_t)index << 17; }
static inline uint32_t to_vertical_scroll(void) { return 0x40000010; }

// Clears the chip's memories and leaves the display off.
void vdp_init(void);
// Switches the display and the vertical interrupt on.
void vdp_show(void);

// For the vertical blank, or while the display is off. The source must not cross a multiple of 128 KB.
void vdp_dma(uint32_t command, const void* source, uint16_t bytes);
