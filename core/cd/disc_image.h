// The files that stand for a disc: one data image, and the audio tracks found beside it.
#pragma once

// Called with 1 to 100 while a disc's files are being opened; may be null.
extern void (*VexaCdProgressHook)(int percent);

// Fills the track table. Returns 0, or -1 when the image cannot be opened.
int VexaCdOpenImage(const char* path, int is_bin);
void VexaCdCloseFiles();
