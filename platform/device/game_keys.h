// The buttons during play: the two pads, and the emulator's own actions.
#pragma once

// Before every emulated frame.
void emu_PollKeys();

// Puts back the settings that fast forward has replaced, if it is on.
void end_fast_forward();
