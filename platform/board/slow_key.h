#pragma once

#include <cstdint>

namespace front {

// A key that is released, or pressed again, only once the program has had a good look at it. The menus
// poll every 50 ms, and a tap on a keyboard can be shorter than that.
class SlowKey {
public:
    void set(bool down) {
        const bool latest = shown_ != (changes_waiting_ % 2 == 1);
        if (down == latest) return;
        // Taps that pile up while the program is busy are not all replayed.
        changes_waiting_ += changes_waiting_ < kMostWaiting ? 1 : -1;
    }

    bool read(int64_t now) {
        if (changes_waiting_ > 0 && now >= steady_until_) {
            --changes_waiting_;
            shown_ = !shown_;
            steady_until_ = now + kLeastShownTime;
        }
        return shown_;
    }

private:
    static constexpr int kMostWaiting = 16;
    static constexpr int kLeastShownTime = 25'000;  // microseconds: more than a frame

    bool shown_ = false;
    int changes_waiting_ = 0;
    int64_t steady_until_ = 0;
};

}  // namespace front
