// The VDP moves a DMA's data at once; the time it takes is worked off line by line.
#pragma once

// Takes one line's worth of transfers off Vexa.m.dmaWordsLeft, and returns the cycles (0-488) for
// which they keep the 68000 off its bus.
int VexaDmaBusyCycles();
