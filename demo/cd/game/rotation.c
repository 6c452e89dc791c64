/*
 * Draws the turned picture in one of two ways that share a layout. rotation_init must run first,
 * while the picture lies in word RAM, to copy the sines and unpack the stamps into the program's
 * own memory. The chip's way needs the word RAM throughout. The CPU's way works from those copies
 * into cell_rows and needs it only for deliver_cpu_rotation.
 */
#include "demo/cd/game/rotation.h"

#include "demo/cd/sub_gate.h"
#include "demo/common/arithmetic.h"

// Where a line starts in the map, and how far each of its pixels moves on.
typedef struct {
    uint16_t x, y;           // with kTraceBits of fraction
    int16_t step_x, step_y;  // with kSineBits
} Trace;
enum { kTraceBits = 3, kTracesInWordRam = 0x4000 };
enum { kSmallStampsSmallMap = 0 };

#define PICTURE ((const PictureFile*)kWordRam2M)
#define TRACES ((Trace*)(kWordRam2M + kTracesInWordRam))
#define ROTATED ((uint32_t*)(kWordRam2M + kRotatedInWordRam))

enum { kHalf = kPictureSize / 2 };

// A byte for each pixel, with enough of an empty margin for the corners to swing through.
enum { kTextureSize = 256, kMargin = (kTextureSize - kPictureSize) / 2 };
// A corner lies 72 * 1.414 = 102 pixels from the middle, within the 128 there are on each side.
// The longs are there to clear it faster.
static union {
    uint8_t pixels[kTextureSize][kTextureSize];
    uint32_t longs[kTextureSize * kTextureSize / 4];
} texture;

static int16_t sines[kAngles];
static uint32_t cell_rows[kPictureCells * kPictureSize];

static int16_t cosine_of(uint8_t angle) { return sines[(uint8_t)(angle + kAngles / 4)]; }

// Reads the stamp straight through: 16 rows of its left half, then 16 of its right, just as
// stamp_byte lays them out.
static void unpack_stamp(const uint8_t* stamp, uint16_t left, uint16_t top) {
    for (uint16_t x = 0; x < kStampSize; x += 8) {
        for (uint16_t y = 0; y < kStampSize; ++y) {
            uint8_t* pixel = &texture.pixels[kMargin + top + y][kMargin + left + x];
#pragma GCC unroll 4
            for (uint16_t pair = 0; pair < 4; ++pair, ++stamp) {
                *pixel++ = *stamp >> 4;
                *pixel++ = *stamp & 0xf;
            }
        }
    }
}

void rotation_init(void) {
    for (uint16_t angle = 0; angle < kAngles; ++angle) sines[angle] = PICTURE->sines[angle];
#pragma GCC unroll 8
    for (uint16_t i = 0; i < sizeof texture / 4; ++i) texture.longs[i] = 0;
    for (uint16_t row = 0; row < kPictureStamps; ++row) {
        for (uint16_t column = 0; column < kPictureStamps; ++column) {
            unpack_stamp(PICTURE->stamps[PICTURE->map[row][column]], column * kStampSize, row * kStampSize);
        }
    }
}

static void run_chip(Services* services, uint16_t lines) {
    barrier();
    // Cleared before the job starts, or a quick finish could be wiped out and the wait would never
    // end. The write to traces starts the job, so it comes after all other settings.
    services->graphics_done = false;
    GATE.graphics.stamp_size = kSmallStampsSmallMap;
    GATE.graphics.stamp_map = offsetof(PictureFile, map) / 4;
    GATE.graphics.last_cell_row = kPictureCells - 1;
    GATE.graphics.buffer = kRotatedInWordRam / 4;
    GATE.graphics.buffer_offset = 0;
    GATE.graphics.width = kPictureSize;
    GATE.graphics.height = lines;
    GATE.graphics.traces = kTracesInWordRam / 4;
    while (!services->graphics_done) continue;
    barrier();
}

// Has the chip draw a line of one pixel from the picture's rim.
bool chip_draws(Services* services) {
    // Without steps, the whole line repeats the pixel at (72, 8), which lies in the disc's rainbow
    // and so is not 0. Clearing the buffer first keeps an old picture from passing for a new one.
    TRACES[0] = (Trace){.x = kHalf << kTraceBits, .y = 8 << kTraceBits};
    ROTATED[0] = 0;
    run_chip(services, 1);
    return ROTATED[0] != 0;
}

void rotate_by_chip(Services* services, uint8_t angle) {
    const int16_t sine = sines[angle], cosine = cosine_of(angle);
    // The middle of the top left pixel, turned back about the middle of the picture.
    int32_t x = (kHalf << kSineBits) - (multiply(cosine + sine, kPictureSize - 1) >> 1);
    // At angle 0 the cosine is 2048, so both start at 147456 - 146432 = 1024, half a pixel, and
    // the trace gets 4 eighths.
    int32_t y = (kHalf << kSineBits) - (multiply(cosine - sine, kPictureSize - 1) >> 1);
    for (uint16_t line = 0; line < kPictureSize; ++line, x += sine, y += cosine) {
        TRACES[line] = (Trace){x >> (kSineBits - kTraceBits), y >> (kSineBits - kTraceBits), cosine, -sine};
    }
    run_chip(services, kPictureSize);
}

// The way through the texture from its middle to each point of a line that crosses it.
static void walk(int16_t* offsets, int16_t step_x, int16_t step_y) {
    enum { kRounding = 1 << (kSineBits - 1) };
    // At angle 0, x starts at -147456 + 1024, which the shift rounds down to -72. Counted from the
    // middle at 128 that is column 56, the first after the margin.
    int32_t x = multiply(step_x, -kHalf) + kRounding, y = multiply(step_y, -kHalf) + kRounding;
    for (uint16_t i = 0; i < kPictureSize; ++i, x += step_x, y += step_y) {
        offsets[i] = (y >> kSineBits) * kTextureSize + (x >> kSineBits);
    }
}

static void draw_cell_column(uint8_t* to, const int16_t* across, const int16_t* down) {
    const uint8_t* const middle = &texture.pixels[kTextureSize / 2][kTextureSize / 2];
    // Each pixel is found by adding a way down and a way across, so none needs a multiplication.
    for (uint16_t y = 0; y < kPictureSize; ++y) {
        const uint8_t* const line = middle + down[y];
#pragma GCC unroll 4
        for (uint16_t x = 0; x < 8; x += 2) *to++ = (uint8_t)(line[across[x]] << 4) | line[across[x + 1]];
    }
}

void rotate_by_cpu(uint8_t angle, void (*meanwhile)(void)) {
    int16_t across[kPictureSize], down[kPictureSize];
    walk(across, cosine_of(angle), -sines[angle]);
    walk(down, sines[angle], cosine_of(angle));
    for (uint16_t column = 0; column < kPictureCells; ++column) {
        draw_cell_column((uint8_t*)&cell_rows[column * kPictureSize], &across[column * 8], down);
        // Comes after each of the 18 columns, so that the drive need not wait for a whole picture.
        meanwhile();
    }
}

// The caller must hold the word RAM, and rotate_by_cpu must have returned, or cell_rows mixes two
// angles.
void deliver_cpu_rotation(void) {
#pragma GCC unroll 8
    for (uint16_t i = 0; i < kPictureBytes / 4; ++i) ROTATED[i] = cell_rows[i];
}
