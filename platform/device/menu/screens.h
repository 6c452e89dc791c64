// The screens below the root menu. Each runs until the user leaves it, or the program is told to quit.
#pragma once

#include <string_view>

// Starts in the folder `path`, or on the file of that name. Returns romPath with the chosen file in it, or
// null with romPath untouched.
const char* menu_file_browser(std::string_view path);
// Starts on the game played last, or else in the current folder.
const char* menu_browse_from_last_rom();

// Returns 0 once a state was saved or loaded, else 1.
int menu_state_slots(int is_load);
// Leaves the darkened picture of a savestate in the screen buffer, and the running game as it was.
void menu_state_preview(int slot);

// Returns 1 after storing or loading a configuration, with the outcome in menuMessage; else 0.
int menu_options();
// Sets engineState to VGS_ReloadRom when a BIOS is to be tried.
void menu_cd_options();
void menu_advanced_options();

void menu_controls();
void menu_credits();
void menu_patches();
void menu_debug_screen();
