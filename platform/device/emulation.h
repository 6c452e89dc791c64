// The emulation loop: one stretch of play between two visits to the menus.
#pragma once

// Set by whatever stalls play, so that the loop starts counting afresh instead of catching up.
extern bool resetTiming;

// Plays for as long as engineState is VGS_InGame. Leaves the last picture in the screen buffer, in RGB565.
void emu_Loop();

// The console's reset button.
void emu_GameReset();
