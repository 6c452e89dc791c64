// What the device layer stands on: the few Linux calls it makes, answered by the handheld itself or by
// a simulation of it. The board is chosen when a program is linked, never at run time: the handheld's
// physical addresses, poked on another computer, would corrupt its memory.
#pragma once

#include <sys/time.h>
#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>

namespace board {

constexpr char kFramebufferPath[] = "/dev/fb0";
constexpr char kSoundPath[] = "/dev/dsp";
constexpr char kMixerPath[] = "/dev/mixer";
constexpr char kMemoryPath[] = "/dev/mem";
constexpr char kOwnTerminalPath[] = "/dev/tty";
// A virtual terminal is one of these followed by its number; number 0 is the active one.
constexpr char kTerminalPrefix[] = "/dev/tty";
constexpr char kDevfsTerminalPrefix[] = "/dev/vc/";

// Before and after everything else.
void attach();
void detach();

// These fail as their Linux namesakes do, with -1 and errno.
int open(const char* path, int flags);
int dup(int descriptor);
void close(int descriptor);
int ioctl(int descriptor, unsigned long request, void* argument);
int ioctl(int descriptor, unsigned long request, int value);
ssize_t write(int descriptor, const void* data, size_t bytes);
int get_terminal_attributes(int descriptor, termios& attributes);
// Discards input that has not been read.
int set_terminal_attributes(int descriptor, const termios& attributes);

// Shared and writable; null on failure.
void* mmap(int descriptor, size_t bytes, off_t offset);
void munmap(void* mapping, size_t bytes);
uint32_t read_register(const volatile uint32_t* mapped);
// The mapped framebuffer holds a whole new picture.
void framebuffer_written();

bool is_root();
timeval now();
void sleep(int microseconds);

// The window was closed, the script is over, or a signal asked the program to end.
bool quit_requested();

}  // namespace board
