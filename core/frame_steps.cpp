/*
 * Carries the main CPU's clock across frames, raises the vertical interrupt and passes rendered
 * sound to the front-end. A frame loop calls begin_frame() before it runs a CPU, and
 * begin_vblank() before raise_vertical_interrupt(). A cartridge's sound is decided at three lines:
 * the watch line, the middle and the hand-over, with VexaSoundFlags carrying the decision from one
 * to the next.
 */
#include "core/frame_steps.h"

#include <algorithm>

#include "core/bulk_work.h"
#include "core/sound/sound.h"
#include "core/video/renderer.h"
#include "core/z80_timing.h"

namespace {

// Writes to the FM chip before this line are close enough to the start of the frame.
constexpr int kSoundWatchLine = 32;

// Halfway from one line 224 to the next.
int sound_middle_line() { return Vexa.m.pal ? 68 : 93; }

void hand_over_sound(int samples) {
    if (VexaSoundHook) VexaSoundHook(samples);
    VexaSoundClear();
}

void render_first_half() {
    if (!(VexaSoundFlags & (kSoundFmChanged | kSoundSplitFrame))) return;
    VexaSoundFlags = (VexaSoundFlags | kSoundSplitFrame) & ~kSoundFmChanged;
    VexaSoundDone = VexaSoundRender(0, VexaSamplesPerFrame / 2);
}

void render_rest() {
    if (VexaSoundFlags & kSoundSplitFrame) {
        // Of 735 samples the first half asks for 367 and this call for 368, so an odd count loses
        // none.
        VexaSoundDone += VexaSoundRender(VexaSoundDone, VexaSamplesPerFrame - VexaSamplesPerFrame / 2);
    } else {
        VexaSoundDone = VexaSoundRender(0, VexaSamplesPerFrame);
    }
    VexaSoundFlags &= ~kSoundSplitFrame;
    // FM changes flagged since the middle line make the next frame split too, even if it has none
    // of its own by its middle.
    if (VexaSoundFlags & kSoundFmChanged) VexaSoundFlags |= kSoundSplitFrame;
    hand_over_sound(VexaSoundDone);
}

}  // namespace

bool begin_picture() {
    const bool wanted = VexaSkipRender == kSkipNothing;
    if (VexaOptions & kOptionFastRenderer) {
        if (wanted) VexaFrameDrawFast();
        return false;
    }
    LineFrameBegin();
    return wanted;
}

void draw_lines(int count) {
    for (int line = 0; line < count; ++line) VexaLineDraw(line);
}

void begin_frame() {
    VexaCpuCyclesTotal += VexaCpuCyclesTarget;
    // Needs the old target, which is therefore zeroed afterwards. With 128,100 cycles done against
    // a target of 128,000, the new frame starts with 100 already spent.
    VexaCpuCyclesDone = std::min(VexaCpuCyclesDone - VexaCpuCyclesTarget, kLongestStall);
    VexaCpuCyclesTarget = 0;
    bulk_bytes_in_frame = 0;
    Vexa.video.status &= ~(kStatusVblank | kStatusVintHappened);
}

void begin_vblank() {
    Vexa.video.status |= kStatusVblank;
    Vexa.video.pendingInts |= kPendingVint;
}

void raise_vertical_interrupt() {
    if (vdp_vint_enabled()) VexaCpu.irql = kVintLevel;
    if (z80_running()) interrupt_z80();
}

void play_whole_frame() {
    if (VexaSoundBuffer) hand_over_sound(VexaSoundRender(0, VexaSamplesPerFrame));
}

void render_sound_due_at(int line) {
    if (!VexaSoundBuffer) return;
    if (line == kSoundWatchLine) {
        VexaSoundFlags &= ~kSoundFmChanged;
    } else if (line == sound_middle_line()) {
        render_first_half();
    } else if (line == kSoundHandOverLine) {
        render_rest();
    }
}
