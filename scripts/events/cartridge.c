// Writes a cartridge whose horizontal interrupt changes the video chip on every line, in an order that
// a seed chooses: it moves the sprite table among five places, switches the screen's width, interlace
// and the display, and writes VRAM by port, fill and DMA, in the tables and far from them.
//   usage: cartridge SEED FILE
// The interrupt plays one record of a script a line; a record is a count, then that many pairs of a
// port's address and a word for it. The script starts again at its end.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

enum {
    ROM_SIZE = 0x40000,
    CODE = 0x200,
    SETUP = 0x400,
    DATA_PORT = 0xc00000,
    CONTROL_PORT = 0xc00004,
    RECORDS = 2400,
    TABLES = 5,
    SPRITES = 24,  // at most, in each table at the start
};

// Register 5's values for the five places. An odd one puts the table there on a narrow screen, and
// 0x200 lower on a wide one.
static const uint8_t places[TABLES] = {0x6c, 0x6d, 0x78, 0x79, 0x7a};
static const uint8_t widths[] = {0x81, 0x00, 0x87, 0x06, 0x83, 0x01};

static uint8_t rom[ROM_SIZE];
static uint32_t at;  // where the next word goes
static uint32_t record_start;
static uint32_t state;

static uint32_t next(uint32_t below) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state % below;
}

static void put16(uint32_t address, uint16_t value) {
    if (address + 2 > ROM_SIZE) fprintf(stderr, "the script is too long for the cartridge\n"), exit(1);
    rom[address] = value >> 8;
    rom[address + 1] = value & 0xff;
}
static void put32(uint32_t address, uint32_t value) {
    put16(address, value >> 16), put16(address + 2, value);
}
static void word(uint16_t value) { put16(at, value), at += 2; }

// A record's count is filled in once its pairs are known.
static void begin_record(void) { record_start = at, word(0); }
static void end_record(void) { put16(record_start, (at - record_start - 2) / 6); }
static void port(uint32_t address, uint16_t value) { put32(at, address), at += 4, word(value); }

static void reg(int number, uint8_t value) { port(CONTROL_PORT, 0x8000 | number << 8 | value); }
static void vram_command(uint16_t address, int dma) {
    port(CONTROL_PORT, 0x4000 | (address & 0x3fff));
    port(CONTROL_PORT, (dma ? 0x80 : 0) | address >> 14);
}
static uint16_t table_address(int place) {
    return (places[place] & 0x7e) * 0x200 + (places[place] & 1) * 0x200;
}

static uint16_t sprite_word(int index, int link) {
    switch (index) {
        case 0: return 128 - 32 + next(300);
        case 1: return next(16) << 8 | link;
        case 2: return next(2) << 15 | next(4) << 13 | next(4) << 11 | (1 + next(15));
        default: return next(8) == 0 ? next(2) : 128 - 32 + next(370);
    }
}

static void setup(void) {
    at = SETUP;
    begin_record();
    static const uint8_t registers[][2] = {{0, 0x14},  {1, 0x54},  {2, 0x30},  {3, 0x2c},  {4, 0x07},
                                           {7, 0x00},  {10, 0x00}, {11, 0x00}, {12, 0x81}, {13, 0x3f},
                                           {15, 0x02}, {16, 0x01}, {17, 0x00}, {18, 0x00}};
    for (size_t i = 0; i < sizeof registers / sizeof registers[0]; ++i) reg(registers[i][0], registers[i][1]);
    reg(5, places[next(TABLES)]);
    port(CONTROL_PORT, 0xc000), port(CONTROL_PORT, 0x0000);
    for (int colour = 0; colour < 64; ++colour) port(DATA_PORT, next(0x1000) & 0xeee);
    vram_command(0x0020, 0);  // tiles 1 to 15
    for (int i = 0; i < 15 * 16; ++i) port(DATA_PORT, next(0x10000));
    vram_command(0xe000, 0);  // plane B's top rows
    for (int i = 0; i < 64 * 6; ++i) port(DATA_PORT, next(3) ? 0 : next(2) << 15 | (1 + next(15)));
    for (int place = 0; place < TABLES; ++place) {
        const int count = 1 + next(SPRITES);
        vram_command(table_address(place), 0);
        for (int i = 0; i < count; ++i)
            for (int w = 0; w < 4; ++w) port(DATA_PORT, sprite_word(w, (i + 1) % count));
    }
    end_record();
}

static void event(void) {
    const uint32_t kind = next(100);
    if (kind < 25) {
        reg(5, next(10) ? places[next(TABLES)] : next(0x80));
    } else if (kind < 35) {
        reg(12, widths[next(sizeof widths)]);
    } else if (kind < 55) {
        // Far from the tables, or anywhere.
        vram_command(next(2) ? next(0x4000) & ~1 : next(0x10000) & ~1, 0);
        port(DATA_PORT, next(0x10000));
    } else if (kind < 75) {
        vram_command(table_address(next(TABLES)) + 8 * next(32) + 2 * next(4), 0);
        port(DATA_PORT, sprite_word(next(4), next(32)));
    } else if (kind < 85) {
        reg(15, 1 + next(2));
        reg(19, 1 + next(64)), reg(20, 0), reg(23, 0x80);
        vram_command(next(0x10000), 1);
        port(DATA_PORT, next(0x10000));
        reg(15, 2);
    } else if (kind < 93) {
        // From the cartridge's own bytes.
        const uint32_t source = (SETUP + next(0x800)) / 2;
        reg(19, 1 + next(32)), reg(20, 0);
        reg(21, source & 0xff), reg(22, source >> 8 & 0xff), reg(23, source >> 16 & 0x7f);
        vram_command(next(0x10000) & ~1, 1);
    } else {
        reg(1, next(2) ? 0x54 : 0x14);
    }
}

// The program: set up from the first record, then spin, while every line's interrupt plays the next.
static void code(uint32_t script) {
    for (int vector = 2; vector < 64; ++vector) put32(4 * vector, 0x23c);
    put32(0, 0xfffe00);
    put32(4, CODE);
    put32(4 * 28, 0x21a);  // the horizontal interrupt
    static const uint16_t program[] = {
        0x46fc, 0x2700,         // 200: move.w #0x2700, sr
        0x47f9, 0,      SETUP,  // 204: lea setup, a3
        0x6100, 0x0018,         // 20a: bsr.w play
        0x47f9, 0,      0,      // 20e: lea script, a3
        0x46fc, 0x2300,         // 214: move.w #0x2300, sr
        0x60fe,                 // 218: bra.s *
        0x007c, 0x0700,         // 21a: ori.w #0x0700, sr
        0x6100, 0x0004,         // 21e: bsr.w play
        0x4e73,                 // 222: rte
        0x301b,                 // 224: play: move.w (a3)+, d0
        0x6a08,                 // 226: bpl.s go
        0x47f9, 0,      0,      // 228: lea script, a3
        0x301b,                 // 22e: move.w (a3)+, d0
        0x6004,                 // 230: go: bra.s next
        0x285b,                 // 232: pair: movea.l (a3)+, a4
        0x389b,                 // 234: move.w (a3)+, (a4)
        0x51c8, 0xfffa,         // 236: next: dbra d0, pair
        0x4e75,                 // 23a: rts
        0x4e73,                 // 23c: rte
    };
    for (size_t i = 0; i < sizeof program / sizeof program[0]; ++i) put16(CODE + 2 * i, program[i]);
    put32(0x210, script);
    put32(0x22a, script);
    for (int i = 0; i < 16; ++i) rom[0x100 + i] = "SEGA MEGA DRIVE "[i];
    for (int i = 0; i < 3; ++i) rom[0x1f0 + i] = "JUE"[i];
}

int main(int argc, char** argv) {
    if (argc != 3) return fprintf(stderr, "usage: cartridge SEED FILE\n"), 2;
    state = 2463534242u ^ (uint32_t)strtoul(argv[1], NULL, 10) * 2654435761u;
    if (state == 0) state = 1;
    setup();
    const uint32_t script = at;
    for (int i = 0; i < RECORDS; ++i) {
        begin_record();
        if (next(2)) {
            const int events = 1 + (next(3) == 0) + (next(6) == 0);
            for (int e = 0; e < events; ++e) event();
        }
        end_record();
    }
    word(0xffff);
    code(script);
    FILE* file = fopen(argv[2], "wb");
    if (!file || fwrite(rom, sizeof rom, 1, file) != 1 || fclose(file) != 0) return perror(argv[2]), 1;
    return 0;
}
