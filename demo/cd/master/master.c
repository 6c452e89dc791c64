// Lays out the demo disc.
//   usage: master-disc PROGRAM IMAGE
#include <arpa/inet.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "demo/cd/master/art.h"

// The 82 stamps in use would end at 10,496, between two multiples of 512. 84 of them end at
// 10,752, which is 21 * 512.
_Static_assert(offsetof(PictureFile, map) % 512 == 0, "the graphics chip ignores the low bits");
_Static_assert(sizeof(StreamSector) == kSectorBytes, "one sector each");

// Two seconds, which is more than the emulator reads ahead by default.
enum { kSectors = 150, kLongestProgram = 8 * kSectorBytes };

// Starts out as zeros, which the painting functions need and which pad each file to a whole
// sector.
static _Alignas(uint16_t) uint8_t image[kSectors][kSectorBytes];
static uint16_t sectors_used = 1;

// Gives the same place until close_file moves on.
static void* next_file(void) { return image[sectors_used]; }

// As the 68000 will compute it, and in its byte order.
static uint16_t stored_checksum(const void* data, size_t words) {
    uint16_t sum = 0;
    // Building words from bytes gives the same sum whatever the byte order of the machine that
    // runs this.
    for (const uint8_t* byte = data; words--; byte += 2) sum = checksum_step(sum, byte[0] << 8 | byte[1]);
    return htons(sum);
}

// The contents must be complete by now, inner checksums included. The sum covers whole sectors
// with their padding, as the loader's does: the picture's 11,776 bytes count as 6 sectors.
static DiscFile close_file(size_t bytes) {
    const uint16_t sectors = (bytes + kSectorBytes - 1) / kSectorBytes;
    const DiscFile file = {htons(sectors_used), htons(sectors),
                           stored_checksum(next_file(), sectors * kSectorWords)};
    sectors_used += sectors;
    return file;
}

static DiscFile add_label(void) {
    Label* const label = next_file();
    strcpy(label->title, "DEMO DISC 1");
    choose_colours(label);
    label->checksum = stored_checksum(label, kLabelCheckedWords);
    return close_file(sizeof *label);
}

static bool add_program(const char* path, DiscFile* entry) {
    FILE* const file = fopen(path, "rb");
    if (!file) return false;
    const size_t bytes = fread(next_file(), 1, kLongestProgram, file);
    // The end is noticed only when a read falls short, so a program of 16,384 bytes or more is
    // refused, not cut off.
    const bool whole = feof(file);
    fclose(file);
    *entry = close_file(bytes);
    return whole;
}

// Every other sector is all noise and will not compress.
static DiscFile add_stream(void) {
    uint32_t noise = 1;
    for (uint16_t number = sectors_used; number < kSectors; ++number) {
        StreamSector* const sector = (StreamSector*)image[number];
        // Counts from the start of the disc, because the game compares it with the sector it asked
        // for.
        sector->number = htons(number);
        for (size_t i = 0; i < sizeof sector->noise / 2; i += number % 2 ? 1 : 16) {
            noise = noise * 1664525 + 1013904223;
            sector->noise[i] = htons(noise >> 16);
        }
        sector->checksum = stored_checksum(sector, kSectorWords - 1);
    }
    return close_file((kSectors - sectors_used) * kSectorBytes);
}

// Files land in the order of these calls, and each must be closed before the next begins. All but
// the stream take at most 24 sectors, which leaves it at least 126.
static bool lay_out(const char* program_path) {
    DiscHeader* const header = (DiscHeader*)image[0];
    memcpy(header->signature, DISC_SIGNATURE, sizeof header->signature);
    header->sectors = htons(kSectors);
    header->label = add_label();
    if (!add_program(program_path, &header->program)) return false;
    record_chime(next_file());
    header->sample = close_file(kSampleBytes);
    paint_skyline(next_file());
    header->skyline = close_file(kSkylineBytes);
    paint_picture(next_file());
    header->picture = close_file(sizeof(PictureFile));
    header->stream = add_stream();
    return true;
}

static bool write_image(const char* path) {
    FILE* const file = fopen(path, "wb");
    if (!file) return false;
    const bool written = fwrite(image, sizeof image, 1, file) == 1;
    // Closes the file even after a failed write, and counts a failure to flush the last bytes too.
    return fclose(file) == 0 && written;
}

int main(int argc, char** argv) {
    if (argc == 3 && lay_out(argv[1]) && write_image(argv[2])) return 0;
    fputs("master-disc PROGRAM IMAGE: the disc could not be made\n", stderr);
    return 1;
}
