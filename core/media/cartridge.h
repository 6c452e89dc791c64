// Brings a cartridge image, or a Sega CD BIOS, from its file into the machine.
#pragma once

#include <cstdint>

struct media_handle;

// Reads the whole image into a new buffer of host-order words, which the caller releases with free().
// The buffer is zero after the image, up to the end of the 64 KB bank that holds address `size`.
// With the Sega CD attached, or for a BIOS (which attaches it), the buffer is an mcd_state.
// Returns 0, or 1 with nothing changed.
int VexaCartLoad(media_handle* media, uint8_t** rom, unsigned* size);

// Whether such a buffer is longer than the vectors and the header, and its program starts inside it.
bool looks_like_a_rom(uint8_t* image, unsigned size);

// Makes such a buffer the cartridge, for as long as the caller keeps it, and returns the result of
// the hard reset.
int VexaCartInsert(uint8_t* rom, unsigned size);

// An image of whole banks has its trap at the start of a bank whose code would be the image's first
// 64 KB again. That bank runs from a copy of them, with the trap in place of the stack vector.
// To be called whenever the inserted image changes.
void mirror_rom_behind_trap();

// 0 when the name in the inserted image's header starts with `text`, else 1.
int VexaRomTitleCompare(const char* text);
