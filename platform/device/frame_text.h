// Text over the game: notices and the frame rate, in the strip under the picture.
#pragma once

#include <cstdint>

// The 8-bit screen keeps four palette entries for what is drawn over the game.
constexpr uint8_t kIndexGreen = 0xc0;
constexpr uint8_t kIndexRed = 0xd0;
constexpr uint8_t kIndexBlack = 0xe0;
constexpr uint8_t kIndexWhite = 0xf0;

constexpr uint16_t kColourGreen = 0x0600;
constexpr uint16_t kColourRed = 0xc000;
constexpr uint16_t kColourBlack = 0x0000;
constexpr uint16_t kColourWhite = 0xffff;

constexpr int kStripLine = 232;
constexpr int kNoticeX = 4;

// Whether a 224-line picture is shown 8 lines higher, which takes the strip off the display.
bool picture_raised();
// Where notices and the frame rate are drawn.
int text_line();

void emu_TextOut16(int x, int y, const char* text);
void emu_TextOut8(int x, int y, const char* text);

// These work at the screen's current depth.
void draw_label(int x, int y, const char* text);  // on a dark background
void clear_lines(int first, int count);
void clear_notice_strip();

// For the core's message hook: drawn at once, to stay until the emulation loop's next pass.
void emu_CoreMessage(const char* text);
