// What is on the demo disc, and where. Numbers are stored high byte first.
#pragma once

#include <stdint.h>

#define DISC_SIGNATURE "SEGADISCSYSTEM  VEXAMOND"

enum { kSectorBytes = 2048, kSectorWords = kSectorBytes / 2 };

typedef struct {
    uint16_t first_sector;
    uint16_t sectors;
    uint16_t checksum;
} DiscFile;

// Sector 0. The files follow in the order in which they are needed, so that one pass reads them all.
typedef struct {
    char signature[sizeof DISC_SIGNATURE - 1];
    uint16_t sectors;
    DiscFile label, program, sample, skyline, picture, stream;
} DiscHeader;

static inline uint16_t checksum_step(uint16_t sum, uint16_t word) {
    return (uint16_t)(sum << 1 | sum >> 15) + word;
}

static inline uint16_t checksum_of(const void* data, uint16_t words) {
    uint16_t sum = 0;
    for (const uint16_t* word = (const uint16_t*)data; words; --words) sum = checksum_step(sum, *word++);
    return sum;
}

// What the main CPU is told about the disc.
typedef struct {
    char title[20];  // terminated
    uint16_t picture_colours[16];
    uint16_t skyline_colours[16];
    uint16_t checksum;  // of the rest
} Label;
enum { kLabelCheckedWords = sizeof(Label) / 2 - 1 };

// A chime for the PCM chip. Its second half is a plain sine, which loops. The chip drops the fraction of
// its address each time round, so a short loop would sound flat.
enum { kSampleBytes = 4 * kSectorBytes, kSampleCycleBytes = 64 };
enum { kSampleEnd = kSampleBytes - kSampleCycleBytes, kSampleLoop = kSampleBytes / 2 };

// Mountains in rows of 4-bit pixels, the form that the 1M mode turns into tiles. The sky is left empty.
enum { kSkylineWidth = 512, kSkylineHeight = 32, kSkylineBytes = kSkylineWidth * kSkylineHeight / 2 };
enum { kFirstGlowColour = 12, kGlowColours = 4 };

enum {
    kPictureSize = 144,
    kPictureCells = kPictureSize / 8,
    kPictureBytes = kPictureSize * kPictureSize / 2
};
enum { kStampSize = 16, kStampBytes = 128, kMapStamps = 16, kPictureStamps = kPictureSize / kStampSize };
enum { kAngles = 256, kSineBits = 11 };

// The picture as the graphics chip wants it at the start of word RAM, in the top left corner of its map.
typedef struct {
    uint8_t stamps[84][kStampBytes];  // stamp 0 is empty; a few more align the map to 512 bytes
    uint16_t map[kMapStamps][kMapStamps];
    int16_t sines[kAngles];
} PictureFile;

// Where a stamp keeps a pixel: its cells run down the columns, and the left pixel is a byte's high half.
static inline uint16_t stamp_byte(uint16_t x, uint16_t y) {
    return (x & 8 ? kStampBytes / 2 : 0) + y % kStampSize * 4 + x % 8 / 2;
}

// Stands for the film or the level that a game keeps reading while it plays.
typedef struct {
    uint16_t number;
    uint16_t noise[kSectorWords - 2];
    uint16_t checksum;  // of the rest
} StreamSector;
