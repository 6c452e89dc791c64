// Running the console, one video frame at a time.
#pragma once

// Reads the options, the pads and VexaSkipRender, and calls the line and sound hooks. Returns 0.
int VexaRunFrame();

// Draws lines 0-223 again with the line renderer, without running anything.
void VexaRedrawFrame();
