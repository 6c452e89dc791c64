/*
 * Keeps the game at its console's speed by counting frames against the microseconds of the current
 * second. begin_pass must run before run_pass, as it records the time and settles the counts when
 * a second ends. With automatic frameskip, a pass that starts late emulates a frame without a
 * picture; other passes skip a fixed number of frames, draw one and wait for the end of its slot.
 * Setting resetTiming forgives any lag at the next begin_pass.
 */
#include "platform/device/frame_pacer.h"

#include <algorithm>
#include <cstdio>

#include "core/clock.h"
#include "core/frame.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/device/device.h"
#include "platform/device/game_keys.h"

bool resetTiming;

namespace {

constexpr int kSecond = 1000000;
constexpr int kHopelessLag = 300000;
// A second that falls short by no more frames than this is given one more, which refills the sound device.
constexpr int kSmallShortfall = 4;
constexpr int kWaitStepCycles = 1024;
constexpr int kLargestFpsShown = 999;

bool automatic_frameskip() { return currentConfig.frameskip < 0; }

// Keys are polled before every emulated frame, skipped ones included, so the engine's state can
// change in here. The callers test it again for that reason.
void emulate_frame(int32_t skip) {
    emu_PollKeys();
    VexaSkipRender = skip;
    VexaRunFrame();
    VexaSkipRender = kSkipNothing;
}

}  // namespace

// The period is computed from target_fps_, which must therefore stay declared before period_ in
// the class.
FramePacer::FramePacer() : target_fps_(frames_per_second()), period_(kSecond / target_fps_) {
    resetTiming = true;
    if (!front_option(kFrontPerfectVsync)) return;
    gp2x_video_wait_vsync();
    // At least 1, because wait_for_slot takes 0 to mean that the vsync option is off.
    vsync_offset_ = std::max(static_cast<int>(gp2x_now().tv_usec) % period_, 1);
    std::printf("vsync_offset: %i\n", vsync_offset_);
}

void FramePacer::begin_pass(timeval now) {
    pass_start_ = static_cast<int>(now.tv_usec);
    if (resetTiming) {
        resetTiming = false;
        // Counts the part of the second already gone as done: at 60 frames a second the period is
        // 16666, so a start at 500000 gives 30.
        frames_done_ = frames_shown_ = pass_start_ / period_;
    } else if (now.tv_sec != second_) {
        begin_second();
    }
    second_ = now.tv_sec;
}

bool FramePacer::run_pass() {
    if (automatic_frameskip() && pass_start_ > slot_end()) {
        catch_up(pass_start_ - slot_end());
        return false;
    }
    // Automatic frameskip is a negative number, for which the loop inside skips nothing.
    skip_frames(currentConfig.frameskip);
    if (engineState != VGS_InGame) return false;
    draw_frame();
    return true;
}

void FramePacer::begin_second() {
    if (front_option(kFrontShowFps)) {
        // The blanks cover a longer text of the second before.
        const int length = std::snprintf(fps_text_, sizeof fps_text_, "%02i/%02i",
                                         std::clamp(frames_shown_, 0, kLargestFpsShown),
                                         std::clamp(frames_done_, 0, kLargestFpsShown));
        std::fill(fps_text_ + length, std::end(fps_text_) - 1, ' ');
    }

    const bool sound = front_option(kFrontSound);
    // Nothing holds this combination to a speed, so there is no surplus or debt to carry over.
    if (!sound && !automatic_frameskip()) {
        frames_done_ = frames_shown_ = 0;
        return;
    }
    // At 60 frames a second this applies to 56 to 59 finished frames.
    if (sound && frames_done_ < target_fps_ && frames_done_ >= target_fps_ - kSmallShortfall) {
        ++frames_done_;
        emulate_frame(kSkipPicture);
    }
    // Frames done ahead of time count towards the new second: 61 of 60 leaves 1. A shortfall is
    // dropped.
    frames_done_ = std::max(frames_done_ - target_fps_, 0);
    frames_shown_ = std::clamp(frames_shown_ - target_fps_, 0, frames_done_);
}

void FramePacer::catch_up(int lag) {
    // Lag this long is written off; working it off frame by frame would leave the picture standing
    // still.
    if (lag >= kHopelessLag) {
        resetTiming = true;
        return;
    }
    ++frames_done_;
    // At 60 frames a second, sound is given up too from a lag of 33332 microseconds.
    emulate_frame(lag >= 2 * period_ ? kSkipPictureAndSound : kSkipPicture);
}

void FramePacer::skip_frames(int count) {
    for (; count > 0 && engineState == VGS_InGame; --count) {
        emulate_frame(kSkipPicture);
        if (front_option(kFrontSound) && !resetTiming) wait_until(slot_end());
        ++frames_done_;
    }
}

void FramePacer::draw_frame() {
    // Read before the counters move on, so that it is the end of this frame's own slot.
    const int end = slot_end();
    ++frames_done_;
    ++frames_shown_;
    emulate_frame(kSkipNothing);

    if (automatic_frameskip() && elapsed() - end >= kHopelessLag) resetTiming = true;
    // Without sound, a fixed frameskip lets the game run as fast as it can.
    const bool paced = automatic_frameskip() || front_option(kFrontSound);
    if (paced && !resetTiming) wait_for_slot(end);
}

void FramePacer::wait_for_slot(int slot_end) const {
    if (vsync_offset_ == 0) {
        wait_until(slot_end);
        return;
    }
    const int remaining = slot_end - elapsed();
    // The sleep ends a quarter of a period early, which leaves the vertical sync to finish the
    // wait. A frame that is already late waits for neither.
    if (remaining > period_ / 2) wait_until(slot_end - period_ / 4);
    if (remaining > 0) gp2x_video_wait_vsync();
}

int FramePacer::elapsed() const {
    const timeval now = gp2x_now();
    // Measured from the start of the second in which the pass began, so that a slot can reach past
    // its end: 20000 into the next one counts as 1020000.
    return static_cast<int>(now.tv_usec) + (now.tv_sec == second_ ? 0 : kSecond);
}

void FramePacer::wait_until(int time) const {
    while (elapsed() < time && !gp2x_quit_requested()) gp2x_delay_cycles(kWaitStepCycles);
}
