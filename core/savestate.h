// Savestates: the streams they travel through, the cartridge machine's format, and the steps that it
// shares with the Sega CD's.
#pragma once

#include <cstddef>
#include <cstdint>

// Shaped like fread, fwrite, feof, fseek and fclose. The front-end fills all five; the core always
// passes a size of 1, and takes a short read that is not at the end of the file for a failure.
extern size_t (*areaRead)(void* buffer, size_t size, size_t count, void* file);
extern size_t (*areaWrite)(const void* buffer, size_t size, size_t count, void* file);
extern int (*areaEof)(void* file);
extern int (*areaSeek)(void* file, long offset, int whence);
extern int (*areaClose)(void* file);

inline bool write_state_bytes(const void* bytes, size_t length, void* file) {
    return areaWrite(bytes, 1, length, file) == length;
}

constexpr unsigned kStateWrite = 0x1;
constexpr unsigned kStateRead = 0x2;
constexpr unsigned kStateWholeMachine = 0x4;  // without it, only the header
constexpr unsigned kStateSave = kStateWrite | kStateWholeMachine;
constexpr unsigned kStateLoad = kStateRead | kStateWholeMachine;

// Returns 0 on success. A load that fails leaves the machine as it was. Each machine refuses the other's
// states, which share their file names when a disc and a cartridge do.
int VexaStateScan(unsigned flags, void* file);

// Reads only what makes the picture: video memory, colours, scroll and video registers. Returns 0 when
// the file is a state of the running machine's kind; else 1, having changed nothing.
int VexaLoadStatePicture(void* file);

// How the Sega CD's states begin.
constexpr char kCdStateMagic[] = {'V', 'e', 'x', 'a', 'S', 'M', 'C', 'D'};

// No format holds the few cycles that carry over from frame to frame. Dropping them on every save and
// every load makes the machine go on the same way after both.
void drop_carried_cycles();

// Brings a freshly loaded Vexa.m into the ranges that the emulation relies on. The register blocks are
// checked by their own loaders.
void sanitise_loaded_misc();
