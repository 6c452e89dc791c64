// The hand-over points of a console that has no Sega CD yet.
#include "core/cd/cd.h"
#include "core/cd/disc_image.h"
#include "core/cd/drive.h"
#include "core/cd/read_ahead.h"

int VexaCdDiscLoaded;
void (*VexaCdTrayOpenHook)();
int (*VexaCdTrayCloseHook)();
void (*VexaCdProgressHook)(int percent);
int32_t VexaCdReadAheadSectors;

int VexaCdInit() { return 0; }
void VexaCdExit() {}
int VexaCdReset(int /*hard*/) { return 0; }
void VexaCdMemoryMapInit() {}
int VexaCdFrame() { return 0; }
uint32_t VexaCdMainRead8(uint32_t /*address*/) { return 0; }
void VexaCdMainWrite8(uint32_t /*address*/, uint32_t /*value*/) {}
bool VexaCdDmaToVdp(uint32_t /*source*/, int /*length*/) { return false; }
int VexaCdSaveState(void* /*file*/) { return 1; }
int VexaCdLoadState(void* /*file*/) { return 1; }
int VexaCdLoadStateVideo(void* /*file*/) { return 1; }
int Insert_CD(const char* /*path*/, int /*is_bin*/) { return -1; }
void VexaCdUnload() {}
void VexaCdReadAheadInit() {}
void VexaCdReadAheadFree() {}
