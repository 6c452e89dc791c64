/*
 * Runs the game from the moment the menus are left until they are wanted again. emu_Loop brings
 * the device in line with the configuration, then makes pass after pass: the pacer decides whether
 * a pass ends in a picture, and only then is one presented. The applied values below outlast a
 * visit to the menus, so that only real changes reach the device. On the way out, battery data is
 * written and the screen buffer is left in the form the menus need.
 */
#include "platform/device/emulation.h"

#include <cstdio>

#include "core/cd/read_ahead.h"
#include "core/save_ram.h"
#include "core/video/registers.h"
#include "platform/common/battery.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/loader.h"
#include "platform/common/notice.h"
#include "platform/common/save_files.h"
#include "platform/common/screen.h"
#include "platform/device/device.h"
#include "platform/device/frame_output.h"
#include "platform/device/frame_pacer.h"
#include "platform/device/frame_text.h"
#include "platform/device/game_keys.h"
#include "platform/device/key_bindings.h"
#include "platform/device/sound_output.h"

namespace {

constexpr int kLcdRateNtsc = 4;
constexpr int kLcdRatePal = 5;

// What the device was last given.
int32_t appliedCpuClock = 200;
int32_t appliedGamma = kNeutralGamma;
uint32_t lastFrontOptions;

// The time stamp of the notice that is in the strip.
timeval noticeSignature;

// A clock that gp2x_set_cpuclock turns down is recorded as applied too, so it is not tried again
// at each entry.
void apply_cpu_clock() {
    if (currentConfig.cpuClock == appliedCpuClock) return;
    std::printf("changing clock to %i...", currentConfig.cpuClock);
    std::fflush(stdout);
    gp2x_set_cpuclock(currentConfig.cpuClock);
    appliedCpuClock = currentConfig.cpuClock;
    std::puts(" done");
}

void apply_display_settings() {
    // A set bit is an option that differs from the last visit. The old value starts as 0, so
    // options that are on at the first entry count as changed.
    const uint32_t changed = currentConfig.frontOptions ^ lastFrontOptions;
    lastFrontOptions = currentConfig.frontOptions;

    if (currentConfig.gamma != appliedGamma || (changed & kFrontAlternativeGamma)) {
        const int alternative = front_option(kFrontAlternativeGamma);
        gp2x_set_gamma(currentConfig.gamma, alternative);
        appliedGamma = currentConfig.gamma;
        std::printf("updated gamma to %i, Q_XR's curve: %i\n", appliedGamma, alternative);
    }
    if (changed & kFrontPerfectVsync) {
        if (front_option(kFrontPerfectVsync)) {
            gp2x_lcd_rate_set(Vexa.m.pal ? kLcdRatePal : kLcdRateNtsc);
        } else {
            gp2x_lcd_rate_restore();
        }
    }
}

void apply_display_mode() {
    const int32_t mode = currentConfig.displayMode;
    // Both bits are cleared first, so that a mode that needs neither also drops what an earlier
    // one had set.
    VexaOptions &= ~(kOptionUncentredH32 | kOptionDisplayMode3);
    if (mode == kDisplayUncentred || mode == kDisplayRaised) VexaOptions |= kOptionUncentredH32;
    if (mode == kDisplayMode3) VexaOptions |= kOptionDisplayMode3;
}

void enter() {
    std::puts("entered emu_Loop()");
    apply_cpu_clock();
    apply_display_settings();
    // Must precede emu_SetupVideoMode, which derives the picture's width from the option bits set
    // here.
    apply_display_mode();
    emu_SetupVideoMode();
    find_key_combinations();
    start_sound();
    if (cd_attached()) VexaCdReadAheadInit();
}

void leave() {
    end_fast_forward();
    if (cd_attached()) VexaCdReadAheadFree();
    if (battery_pending()) {
        // Shown before the write, so that the text is on the screen while the program is busy.
        emu_StateProgress("Writing SRAM/BRAM..");
        flush_battery();
    }
    // The menus need a 16-bit picture, and a raised one has the texts drawn into it.
    if (gp2x_screen_bpp == 8 || picture_raised()) emu_RenderStillFrame();
}

// Null for none. The strip is not redrawn with the picture, so it is cleared for each new notice.
const char* current_notice(timeval now) {
    // Zero seconds stands for "no notice"; the expiry below stores it, so the strip is cleared
    // once and not on every later pass.
    if (noticeTime.tv_sec == 0) return nullptr;
    timeval end = noticeTime;
    end.tv_sec += kNoticeSeconds;
    if (timercmp(&now, &end, >)) {
        noticeTime = {};
        clear_notice_strip();
        return nullptr;
    }
    // Notices are told apart by their time stamps, not by their texts.
    if (timercmp(&noticeSignature, &noticeTime, !=)) {
        noticeSignature = noticeTime;
        clear_notice_strip();
    }
    return noticeText;
}

// Both flags in one number, so that a single comparison notices a change of either.
int picture_size() { return vdp_wide() | vdp_tall() << 1; }

}  // namespace

void emu_Loop() {
    enter();
    FramePacer pacer;
    int size = picture_size();
    uint8_t pal = Vexa.m.pal;
    while (engineState == VGS_InGame && !gp2x_quit_requested()) {
        // A savestate brings the video standard of the console that it was made on.
        if (Vexa.m.pal != pal) {
            pal = Vexa.m.pal;
            start_sound();
            // A new pacer takes its frame rate from the new standard and starts its timing afresh.
            pacer = FramePacer();
        }
        const timeval now = gp2x_now();
        const char* notice = current_notice(now);
        // The game changes its picture while a frame runs, so the new size is taken up at the
        // start of the next pass.
        if (picture_size() != size) {
            size = picture_size();
            emu_ApplyPictureSize();
        }
        pacer.begin_pass(now);
        // False means that no picture was drawn: the pass only caught up, or the game was left in
        // the middle of it.
        if (pacer.run_pass()) emu_PresentFrame(pacer.fps_text(), notice);
    }
    leave();
}

void emu_GameReset() {
    // Looked up before the reset, so that stored contents are loaded only where no save RAM was
    // present beforehand.
    const bool had_ram_cartridge = VexaSaveRam.data != nullptr;
    VexaCoreReset(0);
    if (!had_ram_cartridge) load_stored_ram_cartridge();
    resetTiming = true;
}

void restore_gamma() {
    if (appliedGamma != kNeutralGamma) gp2x_set_gamma(kNeutralGamma, 0);
}
