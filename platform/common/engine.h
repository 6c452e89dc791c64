// What the menus, the loader and the emulation loop tell each other.
#pragma once

#include <cstddef>
#include <string_view>

constexpr char kProgramTitle[] = "Vexamond 1.0";

// What the program does next.
constexpr int VGS_InGame = 2;
constexpr int VGS_Exit = 3;
constexpr int VGS_ReloadRom = 5;  // load romPath
constexpr int VGS_InMenu = 6;
constexpr int VGS_TrayReturn = 7;  // the CD tray screen has run inside a frame
extern int engineState;

extern char** mainArgv;
extern bool selectExit;  // SELECT ends the program instead of opening the menu

// The file to load. While a game runs it is that game, and names its saves.
extern char romPath[4096];

// One line for the menus to show; empty for none.
extern char menuMessage[64];

// Fills a fixed buffer, cutting what does not fit.
template <size_t Size>
void copy_text(char (&buffer)[Size], std::string_view text) {
    buffer[text.copy(buffer, Size - 1)] = '\0';
}
