// Where the cartridge machine hands over to the Sega CD while one is attached.
#pragma once

#include <cstdint>

int VexaCdInit();
void VexaCdExit();
int VexaCdReset(int hard);
void VexaCdMemoryMapInit();
int VexaCdFrame();

// The main 68000's bus, which the Z80's banked window reaches too.
uint32_t VexaCdMainRead8(uint32_t address);
void VexaCdMainWrite8(uint32_t address, uint32_t value);

// A DMA to the VDP from anywhere but work RAM, through the writers of video/dma.h. Returns false when
// `source` lies in none of the Sega CD's memories.
bool VexaCdDmaToVdp(uint32_t source, int length);

// Through the savestate stream slots; 0 on success. A load that fails changes nothing.
int VexaCdSaveState(void* file);
int VexaCdLoadState(void* file);
// Loads only what a picture is drawn from: VRAM, CRAM, VSRAM and the VDP's registers.
int VexaCdLoadStateVideo(void* file);
