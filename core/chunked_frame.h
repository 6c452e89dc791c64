// The quick frame loop: the 68000 runs for many lines at a time, and not at all while it only waits.
// There are no horizontal interrupts, and the picture is drawn in one go.
#pragma once

void run_chunked_frame();
