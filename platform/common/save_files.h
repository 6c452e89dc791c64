// A game's files: its ten savestate slots and its save RAM.
#pragma once

constexpr int kStateSlots = 10;
extern int stateSlot;

// Reads (`load`) or writes the save RAM (`sram`) or the state in stateSlot. Returns 0, or -1 on failure.
// A savestate's outcome is also left as a notice.
int saveLoad(int load, int sram);

// The name to write, or with `load` the first of the candidates that exists (null for none). It lasts
// until the next call.
const char* emu_SaveFileName(int load, int sram, int slot);

int emu_SlotUsed(int slot);

// Fills the core's stream slots (areaRead and its twins) for gzip or plain files.
void emu_SetStateStreams(int gzip);

// Opens a savestate for reading and fills the stream slots to suit its name. Null on failure; close it
// with areaClose.
void* emu_OpenState(const char* name);

// Whether flush_battery has anything to write.
bool battery_pending();

// Writes the save RAM if it has changed. A failure leaves it pending, and says so in menuMessage.
bool flush_battery();

// Flushes before the game is replaced. A failure refuses once, so that the player can make room on the
// disk or decide to do without.
bool release_battery();
