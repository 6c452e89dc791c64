/*
 * Gives the console's shared state its storage; without initialisers the options start at 0 and
 * the hooks null, so VexaLineHook must be set before drawing.
 */
#include "core/machine.h"

machine_state Vexa;

uint32_t VexaOptions;
uint32_t VexaHardware;
int32_t VexaSkipRender;
int32_t VexaRegionForce;
int32_t VexaRegionPreference;
uint32_t VexaPadState[2];
uint32_t VexaSoundFlags;

uint32_t VexaCpuCyclesTotal;
int32_t VexaZ80SyncCycle;
int32_t VexaBusReqCycle;

int (*VexaLineHook)(int line, void* lineOut);
void (*VexaSoundHook)(int samples);
void (*VexaCartProgressHook)(int percent);
void (*VexaMessageHook)(const char* text);
void (*VexaStateProgressHook)(const char* text);
