/*
 * Brings the video chip to a known state with its memories cleared, and later copies blocks to it
 * by DMA. vdp_init writes the registers first, since the clearing relies on their DMA bit and
 * their increment of 2. DMA length and source are set afresh for each transfer.
 */
#include "demo/common/vdp.h"

enum { kCommandDma = 0x80, kDmaFill = 0x80, kStatusDmaBusy = 0x02 };
enum { kPlanes64By32 = 0x01, kColours = 64, kVerticalScrollWords = 40 };

// Registers left out here are set to 0. Tables are given by their top address bits: for plane B,
// 0xe000 >> 13 is 7.
static const uint8_t kRegisters[kRegDmaLength] = {
    [kRegMode1] = kMode1Base,
    [kRegMode2] = kMode2Base | kMode2Dma,
    [kRegPlaneA] = kPlaneA >> 10,
    [kRegWindow] = kWindow >> 10,
    [kRegPlaneB] = kPlaneB >> 13,
    [kRegSpriteTable] = kSpriteTable >> 9,
    [kRegHblankLines] = 0xff,
    [kRegMode4] = kMode4Wide,
    [kRegScrollTable] = kScrollTable >> 10,
    [kRegIncrement] = 2,
    [kRegPlaneSize] = kPlanes64By32,
};

static void set_dma_length(uint16_t length) {
    vdp_set(kRegDmaLength, length);
    vdp_set(kRegDmaLength + 1, length >> 8);
}

static void wait_for_dma(void) {
    while (VDP_CONTROL & kStatusDmaBusy) continue;
}

static void clear_vram(void) {
    vdp_set(kRegIncrement, 1);
    set_dma_length(0xffff);
    vdp_set(kRegDmaSource + 2, kDmaFill);
    VDP_COMMAND = to_vram(0) | kCommandDma;
    VDP_DATA = 0;
    // The increment must stay 1 until the fill is over, or the fill would skip bytes.
    wait_for_dma();
    vdp_set(kRegIncrement, 2);
}

static void clear_words(uint32_t command, uint16_t count) {
    VDP_COMMAND = command;
    while (count--) VDP_DATA = 0;
}

void vdp_init(void) {
    // The reset button may have struck in mid-command, or in mid-DMA.
    wait_for_dma();
    for (uint16_t reg = 0; reg < sizeof kRegisters; ++reg) vdp_set(reg, kRegisters[reg]);
    clear_words(to_colour(0), kColours);
    clear_words(to_vertical_scroll(), kVerticalScrollWords);
    clear_vram();
}

void vdp_show(void) { vdp_set(kRegMode2, kMode2Base | kMode2Dma | kMode2VblankInterrupt | kMode2Display); }

void vdp_dma(uint32_t command, const void* source, uint16_t bytes) {
    const uint32_t word_address = (uint32_t)source >> 1;
    set_dma_length(bytes / 2);
    vdp_set(kRegDmaSource, word_address);
    vdp_set(kRegDmaSource + 1, word_address >> 8);
    // The mask keeps the top bit clear, which would ask for a fill or a copy instead: source
    // 0xff0000 gives the bytes 0x00, 0x80 and 0x7f.
    vdp_set(kRegDmaSource + 2, word_address >> 16 & 0x7f);

    // The word that starts the transfer has to come from work RAM.
    volatile uint16_t trigger = command | kCommandDma;
    VDP_CONTROL = command >> 16;
    __asm__ volatile("move.w %1, %0" : "=m"(VDP_CONTROL) : "m"(trigger) : "memory");
}
