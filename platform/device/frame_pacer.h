// Keeps the emulation in step with the clock. Each second is cut into slots, one for each frame.
#pragma once

#include <sys/time.h>

// Set by whatever stalls play, so that the pacer starts counting afresh instead of catching up.
extern bool resetTiming;

class FramePacer {
public:
    // For the machine's video standard and the current settings.
    FramePacer();

    // Starts a pass at this time.
    void begin_pass(timeval now);

    // Emulates the pass's frames. True when the last of them was drawn, and it is time to show it.
    bool run_pass();

    // Frames shown and frames emulated in the last second.
    const char* fps_text() const { return fps_text_; }

private:
    void begin_second();
    void catch_up(int lag);
    void skip_frames(int count);
    void draw_frame();
    void wait_for_slot(int slot_end) const;

    int slot_end() const { return vsync_offset_ + (frames_done_ + 1) * period_; }
    int elapsed() const;
    void wait_until(int time) const;

    // All times are microseconds into the current second.
    int target_fps_;
    int period_;
    int vsync_offset_ = 0;  // 0 without perfect vsync

    time_t second_ = 0;
    int pass_start_ = 0;
    int frames_done_ = 0;
    int frames_shown_ = 0;
    char fps_text_[8] = "";
};
