// The 8-bit screen's palette.
#pragma once

#include <cstdint>

// From colour RAM words to RGB565.
void emu_PalConvert565(uint32_t* colours, const uint16_t* cram, int count);
void emu_PalConvertShadow(uint32_t* colours, const uint16_t* cram, int count);
void emu_PalConvertHighlight(uint32_t* colours, const uint16_t* cram, int count);

// Loads the whole palette, with the colours of the texts.
void load_full_palette();

// Loads the colours of the frame just drawn, if they have changed.
void refresh_palette();
