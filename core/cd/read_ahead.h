// Reads the data track in runs of sectors, since a memory card is slow to start and quick to go on.
#pragma once

#include <cstdint>

// The length of a run; 0 for none. VexaCdReadAheadInit lowers it when memory is short.
extern int32_t VexaCdReadAheadSectors;

extern int32_t VexaCdReadAheadReads;
extern int32_t VexaCdReadAheadHits;

// Around each spell of emulation. Outside it, sectors are read one by one.
void VexaCdReadAheadInit();
void VexaCdReadAheadFree();

// Delivers the 2,048 data bytes of a sector, or zeros when it cannot be read.
void VexaCdReadAheadRead(void* destination, int lba);

// The run belongs to the disc that it was read from.
void forget_read_ahead();
