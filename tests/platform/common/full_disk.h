#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, no file can grow past `room` bytes.
class FullDisk {
public:
    explicit FullDisk(rlim_t room) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &normal_);
        const rlimit full = {room, normal_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    FullDisk(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &normal_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    void (*handler_)(int);
    rlimit normal_ = {};
};

// The result of `action` on such a disk. Expectations stay outside, since their output may go to a file.
template <typename Action>
auto on_full_disk(rlim_t room, Action action) {
    const FullDisk disk(room);
    return action();
}
