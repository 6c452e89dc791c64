// The VDP's three kinds of DMA. Each is carried out whole when it starts; only its cost is spread over time.
#pragma once

#include <cstdint>

#include "core/machine.h"
#include "core/video/registers.h"
#include "core/video/renderer.h"
#include "core/words.h"

// From the 68000's bus, with the source in the DMA registers; `length` is in words.
void DmaSlow(int length);
// These two work inside VRAM, whatever the command's access type; `length` is in bytes.
void dma_fill(uint16_t value, int length);
void dma_copy(int length);

// The writers behind DmaSlow, which the Sega CD feeds from its own memories.

// Moves `length` words that start at the even `offset` of a memory of `size` bytes, stopping at its end.
void dma_from_memory(const void* memory, uint32_t size, uint32_t offset, int length);

// What a VRAM write makes of an odd address.
enum class OddAddress { kSwapsBytes, kRoundsDown };

template <OddAddress Odd>
void store_vram_word(uint16_t address, uint16_t word) {
    const bool swap = Odd == OddAddress::kSwapsBytes && (address & 1);
    Vexa.vram[address >> 1] = swap ? swap_bytes(word) : word;
}

template <OddAddress Odd, typename NextWord>
void dma_words_to_vram(NextWord next_word, uint16_t address, int length, int increment) {
    note_vram_written(address & ~1, static_cast<uint32_t>(length) * increment + 2);
    for (; length > 0; --length) {
        store_vram_word<Odd>(address, next_word());
        address += increment;
    }
    Vexa.video.addr = address;
}

// A transfer to colour or vertical scroll RAM stops at the end of the table rather than wrap.
template <typename NextWord>
void dma_words_to_table(uint16_t (&table)[64], NextWord next_word, uint16_t address, int length,
                        int increment) {
    uint32_t offset = address % sizeof table;
    for (; length > 0 && offset < sizeof table; --length) {
        table[offset >> 1] = next_word();
        offset += increment;
    }
    Vexa.video.addr = (address & 0xff00) | offset;
}

// Moves up to `length` results of next_word() to the memory that the command names, and leaves the VDP's
// address after them. Returns false, and changes nothing, when the command is not a write.
template <OddAddress Odd, typename NextWord>
bool dma_from_words(NextWord next_word, uint16_t address, int length, int increment) {
    switch (Vexa.video.type) {
        case kAccessVramWrite: dma_words_to_vram<Odd>(next_word, address, length, increment); return true;
        case kAccessCramWrite:
            Vexa.m.paletteDirty = kPaletteWritten;
            dma_words_to_table(Vexa.cram, next_word, address, length, increment);
            return true;
        case kAccessVsramWrite:
            dma_words_to_table(Vexa.vsram, next_word, address, length, increment);
            return true;
        default: return false;
    }
}
