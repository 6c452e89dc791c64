// The real board: every call goes to Linux.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/board/board.h"
#include "platform/board/quit.h"

namespace board {

// Only the signals need setting up, since the devices are the system's own.
void attach() { catch_quit_signals(); }
void detach() {}

int open(const char* path, int flags) { return ::open(path, flags); }
int dup(int descriptor) { return ::dup(descriptor); }
void close(int descriptor) { ::close(descriptor); }
int ioctl(int descriptor, unsigned long request, void* argument) {
    return ::ioctl(descriptor, request, argument);
}
// An int argument picks this overload, which passes the number itself; the other passes the
// address of something for the driver to read or fill.
int ioctl(int descriptor, unsigned long request, int value) { return ::ioctl(descriptor, request, value); }
ssize_t write(int descriptor, const void* data, size_t bytes) { return ::write(descriptor, data, bytes); }

int get_terminal_attributes(int descriptor, termios& attributes) {
    return tcgetattr(descriptor, &attributes);
}

int set_terminal_attributes(int descriptor, const termios& attributes) {
    // TCSAFLUSH waits for pending output and throws away input not yet read, so keys typed under
    // the old settings do not reach the next reader.
    return tcsetattr(descriptor, TCSAFLUSH, &attributes);
}

void* mmap(int descriptor, size_t bytes, off_t offset) {
    void* mapping = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, offset);
    // The system reports failure as MAP_FAILED, which is not null; callers here need only test for
    // null.
    return mapping == MAP_FAILED ? nullptr : mapping;
}

void munmap(void* mapping, size_t bytes) { ::munmap(mapping, bytes); }
// The volatile access loads the register afresh on each call, so polling sees it change.
uint32_t read_register(const volatile uint32_t* mapped) { return *mapped; }
void framebuffer_written() {}

bool is_root() { return geteuid() == 0; }

timeval now() {
    timeval time;
    gettimeofday(&time, nullptr);
    return time;
}

void sleep(int microseconds) { usleep(microseconds); }

}  // namespace board
