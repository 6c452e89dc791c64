// The CD drive: its commands, its tray and the head's way across the disc.
#pragma once

#include <cstdint>

// Values of drive_state::status. Bits 8-11 are what the drive reports.
constexpr int32_t kDriveNoDisc = 0;
constexpr int32_t kDrivePlaying = 0x100;
constexpr int32_t kDriveForward = 0x300;
constexpr int32_t kDriveRewind = 0x10300;
constexpr int32_t kDriveReady = 0x400;
constexpr int32_t kDriveTrayOpen = 0x500;
constexpr int32_t kDriveStopped = 0x900;

extern int VexaCdDiscLoaded;

// Both may be null, and both run in mid-frame, inside a write of the sub CPU. The close hook may call
// Insert_CD, and returns nonzero if a disc is in.
extern void (*VexaCdTrayOpenHook)();
extern int (*VexaCdTrayCloseHook)();

// `is_bin` is for an image of raw sectors; a null path leaves the drive empty. Returns 0 on success.
int Insert_CD(const char* path, int is_bin);
void VexaCdUnload();
void VexaCdClose();

void VexaCddReset();
// Carries out the command that stands in the gate array.
void VexaCddCommand();
// Shows the current reply in the gate array.
void VexaCddExport();
// 75 times a second.
void VexaCddTick();

void advance_head(uint32_t sectors);
