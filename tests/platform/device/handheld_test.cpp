/*
 * Replaces the handheld's clock, buttons, display and sound with functions that work on world.
 * Button readings and sleeps move the time through pass_time, which switches engineState to the
 * menu once end_of_play is reached; that makes emu_Loop return to play_for. The tests steer the
 * program through the hooks called along the way.
 */
#include "tests/platform/device/handheld_test.h"

#include <limits>

#include "core/video/renderer.h"
#include "platform/board/simulated.h"
#include "platform/common/engine.h"
#include "platform/common/font.h"
#include "platform/common/notice.h"
#include "platform/device/device.h"
#include "platform/device/emulation.h"
#include "platform/device/game_keys.h"

World world;

namespace {
// Outside play_for the limit is out of reach, so passing time leaves engineState alone.
int64_t end_of_play = std::numeric_limits<int64_t>::max();

// Coarser than the program's own steps, to keep the tests quick.
constexpr int kShortestSleep = 100;

void pass_time(int64_t microseconds) {
    world.time += microseconds;
    if (world.time >= end_of_play) engineState = VGS_InMenu;
}
}  // namespace

namespace front {
void start() {}
void stop() {}
bool open_display(const uint16_t*) { return true; }
bool open_sound() { return true; }
void close_sound() {}
void set_volume(int) {}
int64_t now() { return world.time; }

void show_frame() {
    ++world.flips;
    if (world.on_flip) world.on_flip();
}

void play(const SoundFormat&, std::span<const int16_t> samples) {
    ++world.sound_writes;
    // Counts single values, so a stereo pair adds two.
    world.samples += samples.size();
}

Buttons pressed_buttons() {
    // One reading of the buttons looks at two ports.
    static bool first_port = false;
    first_port = !first_port;
    if (first_port) {
        // The hook runs before the time moves and before the buttons are returned, so its changes
        // take effect in this same reading.
        if (world.on_poll) world.on_poll();
        pass_time(1000);
    }
    return world.held;
}

void sleep(int microseconds) {
    // Even a sleep of 0 moves the clock, so a loop that waits for a time gets there.
    pass_time(std::max(microseconds, kShortestSleep));
    if (world.on_sleep) world.on_sleep();
}
}  // namespace front

HandheldTest::HandheldTest() : fast_frame_(kFastFramePitch * kFastFrameRows / 4) {
    testing::internal::CaptureStdout();
    init();
    testing::internal::GetCapturedStdout();
    VexaDraw2FB = reinterpret_cast<uint8_t*>(fast_frame_.data());
    noticeClock = gp2x_now;
    engineState = VGS_InGame;
    emu_PollKeys();  // forgets the keys of the test before
    world = {};
}

HandheldTest::~HandheldTest() {
    // The hooks go first, since they may refer to local variables of a test that has ended.
    world = {};
    end_fast_forward();
    gp2x_shutdown();
}

void HandheldTest::play_for(int milliseconds) {
    end_of_play = world.time + milliseconds * 1000;
    // The stretch of play before this one left the state in the menu.
    engineState = VGS_InGame;
    testing::internal::CaptureStdout();
    emu_Loop();
    testing::internal::GetCapturedStdout();
    end_of_play = std::numeric_limits<int64_t>::max();
}

void HandheldTest::hold(std::initializer_list<front::Button> buttons) {
    world.held.reset();
    for (const front::Button button : buttons) world.held.set(button);
}

uint16_t HandheldTest::pixel(int x, int y) { return board::simulation.framebuffer[y * front::kWidth + x]; }

bool HandheldTest::shows_text(std::string_view text, int x, int y, int right) {
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < right - x; ++column) {
            const size_t at = column / 8;
            // The top bit of a glyph row is its leftmost pixel. Places past the end of the text
            // count as no ink, so leftover white there fails the check.
            const bool ink = at < text.size() && (kFont8x8.glyph(text[at])[row] << column % 8 & 0x80);
            if (ink != (pixel(x + column, y + row) == 0xffff)) return false;
        }
    }
    return true;
}
