// From the renderers to the screen.
#pragma once

// Chooses the screen's depth and the line output for the current renderer, and clears the screen.
void emu_SetupVideoMode();

// To be called when the picture's width or height has changed. Clears the screen.
void emu_ApplyPictureSize();

// Shows the frame just drawn, with its texts. `notice` may be null.
void emu_PresentFrame(const char* fps_text, const char* notice);

// Shows the last frame again, with this notice alone.
void emu_StateProgress(const char* text);

// Clears the screen buffer and draws the current picture into it in RGB565, whatever the renderer. The
// screen's depth stays as it is.
void emu_RenderStillFrame();
