#pragma once

#include <stdint.h>

enum { kAeroplaneWidth = 32, kAeroplaneHeight = 16, kAeroplanePoses = 2 };
enum { kGemSize = 16, kSparkPoses = 4 };
enum { kPalmColumns = 2, kPalmRows = 3, kPalmPiece = 32 };  // a palm takes six of the largest sprites

// The first cell of each picture.
typedef struct {
    uint16_t aeroplane[kAeroplanePoses];
    uint16_t gem;
    uint16_t spark;  // one tile for each pose, from the smallest
    uint16_t boat;
    uint16_t palm;
} SpriteArt;

SpriteArt sprite_art_paint(void);
