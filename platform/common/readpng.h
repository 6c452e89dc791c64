// Reads the pictures of a skin.
#pragma once

enum class PngKind {
    kBackground = 1,  // into 320x240 RGB565 pixels
    kFont = 2,        // into the 256 glyphs of the menu font
    kSelector = 3,    // into one glyph
};

// A file that is missing, damaged or of the wrong shape is logged and leaves the destination as it was.
void readpng(void* destination, const char* path, PngKind kind);
