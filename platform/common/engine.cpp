/*
 * Gives the shared program state its storage, starting in the menu.
 */
#include "platform/common/engine.h"

int engineState = VGS_InMenu;
char** mainArgv;
bool selectExit;
char romPath[4096];
char menuMessage[64];
