// The menus, as the rest of the program sees them.
#pragma once

#include "platform/common/skin.h"

// Runs the root menu until it has chosen the next engine state.
void menu_enter();

// Around a load: shows its progress.
void menu_load_prepare(const char* path);
void menu_load_finish();

// Runs inside the frame in which a game closes the CD tray. Returns 1 when a disc was inserted.
int menu_tray_screen();
