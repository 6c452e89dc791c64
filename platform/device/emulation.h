// The emulation loop: one stretch of play between two visits to the menus.
#pragma once

// Plays for as long as engineState is VGS_InGame. Leaves the last picture in the screen buffer, in RGB565.
void emu_Loop();

// The console's reset button.
void emu_GameReset();

// Undoes what playing has done to the display.
void restore_gamma();
