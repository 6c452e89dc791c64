// Sound timing: how many samples a frame yields, and their rendering into the front-end's buffer.
#pragma once

#include <cstdint>

// A frame of sound is handed over at this line, so it runs from the next line of one picture into the
// next picture. Every frame loop hands over here, whatever the picture's height, for the DAC's samples
// are placed by it.
constexpr int kSoundHandOverLine = 224;

// Output rates, in Hz. Any other is taken as the default.
constexpr int32_t kLowestSoundRate = 8000;
constexpr int32_t kHighestSoundRate = 44100;
constexpr int32_t kDefaultSoundRate = 22050;

// One PAL frame of 44,100 Hz stereo.
constexpr int kSoundBufferSamples = 1764;

extern int32_t VexaSampleRate;  // set-up replaces one that it cannot serve with 22,050
extern int32_t VexaSamplesPerFrame;
extern int32_t VexaSamplesFrac;  // the rest of a sample per frame, in 1/65536
extern int32_t VexaSamplesAcc;   // those rests, added up
extern int32_t VexaSoundDone;    // samples of this frame rendered so far

// kSoundBufferSamples long and 4-byte aligned; null switches sound output off.
extern int16_t* VexaSoundBuffer;

// Sets the chips up for the current rate, region and options; with `keep` they go on sounding.
void VexaSoundSetupRate(int keep);
void VexaSoundReset();

// Advances the FM timers by a line and places that line's DAC samples.
void VexaSoundLine(int line);
// Returns the samples rendered: `length`, or one more when the frame's fraction falls due.
int VexaSoundRender(int offset, int length);
void VexaSoundClear();
