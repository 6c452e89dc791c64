// From the core's sound hook to the sound device.
#pragma once

// Sets the chips and the device up for the current settings, or switches the core's sound output off.
void start_sound();
