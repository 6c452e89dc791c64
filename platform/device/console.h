// The Linux console, taken so that it neither draws over the picture nor echoes the buttons.
#pragma once

// Both return the console's descriptor, or -1.
int gp2x_console_open();
int gp2x_kbd_raw();

// Gives the console back as it was, and closes it.
void gp2x_kbd_restore();
