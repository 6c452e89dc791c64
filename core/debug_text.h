// A page of text about the VDP's modes, the save RAM, the interrupts and both CPUs.
#pragma once

extern char VexaDebugText[1024];

// Fills VexaDebugText and returns it.
char* VexaDebugStatus();
