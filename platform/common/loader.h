// Loading a game: a cartridge, a CD image, or a movie or patch file that is named after one.
#pragma once

#include <cstdint>

// The loaded image; null when there is no game.
extern uint8_t* romBuffer;

// Called around the reading of the image, when set.
extern void (*loadStartedHook)(const char* path);
extern void (*loadFinishedHook)();

// Loads romPath and returns 1. A failure returns 0 with its reason in menuMessage, and leaves either the
// previous game whole, its romPath included, or no game at all.
int emu_ReloadRom();

// Leaves no game. Save RAM that was not written is lost.
void emu_UnloadGame();

// The disc in romPath has gone into the running machine, whose savestates now carry its name.
void emu_DiscSwapped();
// Puts the running game's path back into romPath, whatever was written there since.
void emu_RestoreRomPath();
