// The hand-over points of a console that has no Sega CD yet.
#include "core/cd/cd.h"

int VexaCdInit() { return 0; }
void VexaCdExit() {}
int VexaCdReset(int /*hard*/) { return 0; }
void VexaCdMemoryMapInit() {}
int VexaCdFrame() { return 0; }
uint32_t VexaCdMainRead8(uint32_t /*address*/) { return 0; }
void VexaCdMainWrite8(uint32_t /*address*/, uint32_t /*value*/) {}
int VexaCdSaveState(void* /*file*/) { return 1; }
int VexaCdLoadState(void* /*file*/) { return 1; }
