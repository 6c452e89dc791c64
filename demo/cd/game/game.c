// The disc's program: loads its files, then turns the picture while the drive keeps reading.
#include "demo/cd/game/chimes.h"
#include "demo/cd/game/rotation.h"
#include "demo/cd/sub_gate.h"

static Services* bios;
static __attribute__((aligned(8))) StreamSector streamed;  // as DMA needs it
static uint16_t stream_position;
static bool stream_is_sound;

static bool load_into_word_ram(DiscFile file, uint32_t window, uint32_t offset) {
    bios->read(file.first_sector, file.sectors, kToWordRam, offset);
    return checksum_of((void*)(window + offset), file.sectors * kSectorWords) == file.checksum;
}

// Through the dot image, a byte for each pixel, and only where the mountains have left the sky empty.
static void paint_glow(void) {
    enum { kRowsPerColour = 4, kLastColour = kFirstGlowColour + kGlowColours - 1 };
    volatile uint32_t* dots = (uint32_t*)(kDotImage + kSkylineInBank * 2);
    GATE.memory_mode = kMode1M | kUnderwrite;
    for (uint16_t y = 0; y < kSkylineHeight; ++y) {
        const uint16_t band = kFirstGlowColour + y / kRowsPerColour;
        uint32_t pixels = band < kLastColour ? band : kLastColour;
        pixels |= pixels << 8;
        pixels |= pixels << 16;
        for (uint16_t x = 0; x < kSkylineWidth; x += 4) *dots++ = pixels;
    }
}

// Fills one bank and swaps it over. The main CPU asks for the next swap when it has taken the skyline.
static void send_skyline(void) {
    GATE.memory_mode = kMode1M;
    const bool whole = load_into_word_ram(bios->disc.skyline, kWordRam1M, kSkylineInBank);
    paint_glow();
    GATE.memory_mode = kMode1M | kReturned;
    while (!(GATE.memory_mode & kGiven)) continue;
    GATE.memory_mode = 0;
    report(kStepWordRam1M, whole);
}

static bool word_ram_is_ours(void) { return GATE.memory_mode & kGiven; }

static void stream(void) {
    const DiscFile file = bios->disc.stream;
    const uint16_t sector = file.first_sector + stream_position;
    if (!bios->sector_is_ready(sector)) return;

    bios->read(sector, 1, kToProgramRam, (uint32_t)&streamed);
    stream_is_sound &=
        streamed.number == sector && streamed.checksum == checksum_of(&streamed, kSectorWords - 1);
    report(kStepStreaming, stream_is_sound);
    ++GATE.status.sectors_streamed;
    if (++stream_position == file.sectors) stream_position = 0;
}

static void wait_for_word_ram(void) {
    while (!word_ram_is_ours()) stream();
    barrier();
}

static void hand_over_picture(void) {
    barrier();
    GATE.memory_mode = kReturned;
}

// The chip is tried for each picture, since the player may switch it on or off at any time.
static void show_pictures(void) {
    const uint16_t first_frame = bios->frames;
    bool cpu_has_drawn = false;
    while (bios->serve()) {
        wait_for_word_ram();
        const uint8_t angle = bios->frames - first_frame;
        if (report(kStepGraphicsChip, chip_draws(bios))) {
            rotate_by_chip(bios, angle);
            hand_over_picture();
            cpu_has_drawn = false;
            continue;
        }
        if (cpu_has_drawn) {
            deliver_cpu_rotation();
            hand_over_picture();
        }
        rotate_by_cpu(angle, stream);
        cpu_has_drawn = true;
    }
}

void play(Services* services) {
    bios = services;
    stream_position = 0;
    stream_is_sound = true;

    report(kStepSampleDma, chimes_load(bios));
    chimes_start(bios);

    while (!word_ram_is_ours()) continue;
    send_skyline();
    report(kStepWordRam2M, load_into_word_ram(bios->disc.picture, kWordRam2M, 0));
    report(kStepPcm, chimes_are_playing());

    rotation_init();
    GATE.status.state = kStatePlaying;
    show_pictures();
    chimes_stop(bios);
}
