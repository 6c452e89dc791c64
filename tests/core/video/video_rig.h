// A VDP that tests program through its ports, and the pictures it draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/video/registers.h"
#include "core/video/renderer.h"
#include "core/video/vdp.h"

constexpr uint32_t kDataPort = 0xc00000;
constexpr uint32_t kControlPort = 0xc00004;
constexpr uint32_t kCounterPort = 0xc00008;

void set_register(int number, int value);
void send_command(int access, int address, bool dma = false);
void write_words(int access, int address, std::initializer_list<uint16_t> words);

// Where the rig keeps its tables.
constexpr int kPlaneATable = 0xc000;
constexpr int kWindowTable = 0xb000;
constexpr int kPlaneBTable = 0xe000;
constexpr int kSpriteTable = 0xd800;
constexpr int kScrollTable = 0xdc00;

constexpr uint16_t kFlipH = 0x0800;
constexpr uint16_t kFlipV = 0x1000;
constexpr uint16_t kHigh = 0x8000;
constexpr uint16_t palette(int number) { return number << 13; }

// Tiles 1 to 15 are filled with the colour of their number. These two follow.
constexpr uint16_t kRamp = 16;     // colours 1 to 8 from left to right
constexpr uint16_t kStripes = 17;  // colours 1 to 8 from top to bottom
constexpr uint16_t kFreeTile = 32;

// Rows are written as they look: 0x12000003.
void set_tile_rows(int tile, std::initializer_list<uint32_t> rows);
void fill_tile(int tile, uint32_t row);
// For tables of 64 columns.
void set_cells(int table, int column, int row, std::initializer_list<uint16_t> names);
void fill_cells(int table, int row, uint16_t name);

struct TestSprite {
    int x;  // on the screen, like y
    int y;
    uint16_t name;
    int width = 1;
    int height = 1;
};
constexpr int kMaskX = -128;
constexpr int kMaskSwitchX = -127;
void set_sprites(const std::vector<TestSprite>& sprites, int table = kSpriteTable);

// 320 by 240 8-bit pixels.
struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(320 * 240);

    int at(int x, int y) const { return pixels[y * 320 + x]; }
    // A hexadecimal digit for each pixel's colour within its palette, with a dot for 0.
    std::string across(int x, int y, int count) const;
    std::string down(int x, int y, int count) const;
};

enum class Renderer { kLine, kFast };
Picture draw(Renderer renderer = Renderer::kLine);
// A single line of the frame under way, as line 0 of the result.
Picture draw_line(int line);

// In the vertical blank, with the display on, 40 cells across and planes of 64 by 32.
class VideoRig : public testing::Test {
protected:
    VideoRig() { reset(); }
    static void reset();
};
