#include "core/cd/mp3_player.h"

int emu_Mp3Bitrate(std::FILE* /*file*/, long /*size*/) { return 0; }
void emu_Mp3StartTrack(std::FILE* /*file*/, int /*position*/) {}
int emu_Mp3Position() { return 0; }
void emu_Mp3Mix(int32_t* /*mix*/, int /*length*/, int /*stereo*/) {}
