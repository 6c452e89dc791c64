// The device layer: the only code that talks to the board.
#pragma once

#include <sys/time.h>

#include <cstdint>

// Takes the console, the framebuffer, the mixer and the register windows. When the screen or the buttons
// cannot be had, it gives the console back and ends the process with a status of 1 to 4.
void init();
void gp2x_shutdown();

// Shows gp2x_screenbuf.
void gp2x_video_flip();

// A set bit is a pressed button (buttons.h). Most bits without a button read as pressed: mask the result.
uint32_t gp2x_buttons_read();

// True once the window was closed or the program was told to end. Everything that waits for a button
// gives up then, so that the program leaves through its normal shutdown.
bool gp2x_quit_requested();

void gp2x_set_sound(int rate, int bits, int stereo);
// Blocks while the sound device is full.
void gp2x_dsp_write(const void* samples, int bytes);
void gp2x_sound_volume(int left, int right);

// A clock below 96 MHz or above 1000 MHz is not applied.
void gp2x_set_cpuclock(int mhz);

timeval gp2x_now();
void gp2x_sleep(int microseconds);
// Sleeps for `cycles` / 200 microseconds.
void gp2x_delay_cycles(int cycles);

// Places where a port to another device has work to do. This one has none.
inline void gp2x_video_sync() {}
inline void gp2x_video_set_mode(int /*y_offset*/, int /*width*/, int /*height*/) {}
inline void gp2x_video_wait_vsync() {}
inline void gp2x_lcd_rate_set(int /*rate*/) {}
inline void gp2x_lcd_rate_restore() {}
inline void gp2x_set_gamma(int /*percent*/, int /*alternative_curve*/) {}
inline void gp2x_set_ram_timings(int, int, int, int, int, int, int) {}
inline int gp2x_vornhack_start() { return 0; }
inline int gp2x_vornhack_stop() { return 0; }
inline void gp2x_device_start() {}
inline void gp2x_device_stop() {}
