/*
 * Builds the video state that the tests draw from and turns renderer output into Picture values
 * they can read as text. VideoRig::reset() clears the machine, then programs registers and tiles
 * through the control and data ports, so later helpers depend on the table addresses and the
 * increment set there. Cell, tile and sprite helpers all send a command with an address and then
 * stream words. draw() picks a whole-frame or line-by-line renderer, and both fill rows 320 pixels
 * apart.
 */
#include "tests/core/video/video_rig.h"

#include <algorithm>

namespace {

// The mask drops the palette bits, so 0x25 prints as 5 and 0x20 as a dot.
char digit(int pixel) { return ".123456789abcdef"[pixel & 0xf]; }

Picture draw_fast() {
    std::vector<uint8_t> frame(kFastFramePitch * kFastFrameRows);
    VexaDraw2FB = frame.data();
    VexaFrameDrawFast();
    // The frame dies with this function, so the global must not keep pointing into it.
    VexaDraw2FB = nullptr;

    Picture picture;
    for (int y = 0; y < 224; ++y) {
        // The visible picture starts 8 rows down and 8 pixels in. When the display is 256 wide,
        // the last 64 pixels of each row stay 0.
        std::copy_n(&frame[(y + 8) * kFastFramePitch + 8], vdp_wide() ? 320 : 256, &picture.pixels[y * 320]);
    }
    return picture;
}

void draw_line_into(uint8_t* pixels, int line) {
    VexaLineOutPtr = pixels;
    VexaLineDraw(line);
}

}  // namespace

void set_register(int number, int value) { VexaVdpWrite(kControlPort, 0x8000 | number << 8 | value); }

// Splits the access code and the address over two words. Access 1 at 0xc000 sends 0x4000, then
// 0x0003, as the top two address bits travel in the second word.
void send_command(int access, int address, bool dma) {
    VexaVdpWrite(kControlPort, (access & 3) << 14 | (address & 0x3fff));
    VexaVdpWrite(kControlPort, (dma ? 0x80 : 0) | (access & 0xc) << 2 | address >> 14);
}

void write_words(int access, int address, std::initializer_list<uint16_t> words) {
    send_command(access, address);
    for (const uint16_t word : words) VexaVdpWrite(kDataPort, word);
}

void set_tile_rows(int tile, std::initializer_list<uint32_t> rows) {
    send_command(kAccessVramWrite, tile * 32);
    for (const uint32_t row : rows) {
        VexaVdpWrite(kDataPort, row >> 16);
        VexaVdpWrite(kDataPort, row & 0xffff);
    }
}

void fill_tile(int tile, uint32_t row) { set_tile_rows(tile, {row, row, row, row, row, row, row, row}); }

void set_cells(int table, int column, int row, std::initializer_list<uint16_t> names) {
    // A cell takes 2 bytes, so column 2 of row 1 lies 132 bytes into the table.
    write_words(kAccessVramWrite, table + 2 * (row * 64 + column), names);
}

void fill_cells(int table, int row, uint16_t name) {
    for (int column = 0; column < 64; ++column) set_cells(table, column, row, {name});
}

void set_sprites(const std::vector<TestSprite>& sprites, int table) {
    send_command(kAccessVramWrite, table);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const TestSprite& sprite = sprites[i];
        // Three sprites get the links 1, 2 and 0; link 0 ends the list.
        const size_t link = (i + 1) % sprites.size();
        VexaVdpWrite(kDataPort, sprite.y + 128);
        VexaVdpWrite(kDataPort, (sprite.width - 1) << 10 | (sprite.height - 1) << 8 | link);
        VexaVdpWrite(kDataPort, sprite.name);
        VexaVdpWrite(kDataPort, sprite.x + 128);
    }
}

std::string Picture::across(int x, int y, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) text += digit(at(x + i, y));
    return text;
}

std::string Picture::down(int x, int y, int count) const {
    std::string text;
    for (int i = 0; i < count; ++i) text += digit(at(x, y + i));
    return text;
}

Picture draw(Renderer renderer) {
    if (renderer == Renderer::kFast) return draw_fast();

    Picture picture;
    LineFrameBegin();
    for (int y = 0; y < (vdp_tall() ? 240 : 224); ++y) draw_line_into(&picture.pixels[y * 320], y);
    return picture;
}

// Does not begin a frame, so it draws with whatever state the current frame has built up.
Picture draw_line(int line) {
    Picture picture;
    draw_line_into(picture.pixels.data(), line);
    return picture;
}

void VideoRig::reset() {
    Vexa = {};
    VexaCpu = {};
    M68kCurrent = &VexaCpu;
    VexaCpuCyclesDone = 0;
    VexaCpuCyclesTarget = kCyclesPerLine;
    VexaCpu.cycles_left = kCyclesPerLine;
    VexaHardware = 0;
    VexaOptions = kOptionUncentredH32;
    VexaLineHook = [](int, void*) { return 0; };
    VexaLineOutputSelect(kLineOut8);

    Vexa.video.status = kStatusAlwaysSet | kStatusVblank;
    set_register(kRegMode2, kMode2DisplayEnable | kMode2DmaEnable);
    set_register(kRegMode4, kMode4Wide);
    // Registers hold a table's address in units: 0xc000 / 0x400 gives 0x30 here, and plane B gets
    // 0xe000 / 0x2000 = 7.
    set_register(kRegPlaneA, kPlaneATable / 0x400);
    set_register(kRegWindow, kWindowTable / 0x400);
    set_register(kRegPlaneB, kPlaneBTable / 0x2000);
    set_register(kRegSprites, kSpriteTable / 0x200);
    set_register(kRegHscroll, kScrollTable / 0x400);
    set_register(kRegPlaneSize, 0x01);
    // Must come before the tile writes below: each data word has to land 2 bytes after the last.
    set_register(kRegIncrement, 2);

    // Multiplying repeats the digit, so colour 10 gives rows of 0xaaaaaaaa.
    for (int colour = 1; colour < 16; ++colour) fill_tile(colour, colour * 0x11111111u);
    fill_tile(kRamp, 0x12345678);
    set_tile_rows(kStripes, {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666,
                             0x77777777, 0x88888888});
    LineFrameBegin();
    Vexa.m.paletteDirty = kPaletteClean;
}
