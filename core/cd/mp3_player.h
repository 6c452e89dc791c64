// The player of audio-track files. This one decodes nothing: it accepts no file, so every disc has
// its data track alone and CD audio is silent. Positions are in 1/1024 of a track.
#pragma once

#include <cstdint>
#include <cstdio>

// In kbit/s; 0 for a file that cannot be played.
int emu_Mp3Bitrate(std::FILE* file, long size);
void emu_Mp3StartTrack(std::FILE* file, int position);
int emu_Mp3Position();
void emu_Mp3Mix(int32_t* mix, int length, int stereo);
