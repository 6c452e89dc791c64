// The front that follows a script. Its clock moves only when the program waits, flips or looks at it,
// so a run is repeatable and as fast as the computer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>

#include "platform/board/capture.h"
#include "platform/board/front.h"
#include "platform/board/quit.h"
#include "platform/board/script.h"

namespace front {
namespace {

constexpr int kScriptFailureStatus = 5;  // the device layer uses 1 to 4

constexpr int64_t kSecond = 1'000'000;
constexpr int64_t kStartTime = 1000 * kSecond;
constexpr int kFlipTime = 1000;
constexpr int kClockReadTime = 1;

std::deque<Step> steps;
int64_t virtual_time = kStartTime;
// When the next step is due. Waits add to this time and not to the clock, so a step taken late
// does not delay those after it.
int64_t next_step_time = kStartTime;
// Remembers a file that could not be written until stop turns it into the exit status.
bool failed = false;

const uint16_t* screen = nullptr;
Buttons buttons;
WavFile recording;
std::string recording_name;

// What the sound device has not played yet, in millionths of a byte, and how fast that drains.
int64_t sound_backlog = 0;
int sound_bytes_per_second = 0;

[[noreturn]] void refuse_script(const std::string& reason) {
    std::fprintf(stderr, "VEXA_SCRIPT: %s\n", reason.c_str());
    std::exit(kScriptFailureStatus);
}

void load_script() {
    const char* const path = std::getenv("VEXA_SCRIPT");
    if (!path) refuse_script("not set; it names the file of steps to play");
    std::ifstream file(path);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        std::optional<Step> step = parse_step(line);
        if (!step) refuse_script(path + (": line " + std::to_string(number)) + " is not understood: " + line);
        steps.push_back(std::move(*step));
    }
    // Reading also ends on an error, and a file that never opened gets here at once; neither sets
    // eof.
    if (!file.eof()) refuse_script(std::string("cannot read ") + path);
}

// The run is cut short, but through the program's own shutdown.
void check_written(bool written, const std::string& file) {
    if (written) return;
    std::fprintf(stderr, "VEXA_SCRIPT: cannot write %s\n", file.c_str());
    failed = true;
    board::request_quit();
}

void take(const Step& step) {
    switch (step.kind) {
        case Step::kNothing: break;
        case Step::kWait: next_step_time += int64_t{step.milliseconds} * 1000; break;
        case Step::kPress: buttons.set(step.button); break;
        case Step::kRelease: buttons.reset(step.button); break;
        case Step::kShot: check_written(write_png(step.file.c_str(), screen), step.file); break;
        case Step::kAudio:
            // The old recording is closed under its own name before the new one takes over, so
            // that a failure names the right file.
            check_written(recording.close(), recording_name);
            recording_name = step.file;
            check_written(recording.open(step.file.c_str()), step.file);
            break;
    }
}

// The one place where time moves. It drains the sound backlog, then takes the steps that have come
// due, in order. With the clock at 1000 s, "wait 50" moves next_step_time to 1000.05 s, and what
// follows stays queued until the clock gets there.
void advance(int64_t microseconds) {
    virtual_time += microseconds;
    // Microseconds times bytes a second are millionths of a byte, so nothing is lost to rounding.
    sound_backlog = std::max<int64_t>(sound_backlog - microseconds * sound_bytes_per_second, 0);
    for (; !steps.empty() && next_step_time <= virtual_time; steps.pop_front()) take(steps.front());
    // The loop leaves a due time in the past only when no steps remain, so the script is over, its
    // last wait included.
    if (next_step_time <= virtual_time) board::request_quit();
}

}  // namespace

void start() { load_script(); }

void stop() {
    check_written(recording.close(), recording_name);
    // Checked after the recording is closed, because closing can fail too.
    if (failed) std::exit(kScriptFailureStatus);
}

bool open_display(const uint16_t* pixels) {
    screen = pixels;
    // Takes the steps already due without moving the clock, once the screen is set, so that a shot
    // among them has pixels to read.
    advance(0);
    return true;
}

void show_frame() { advance(kFlipTime); }

bool open_sound() { return true; }

// What was still queued is dropped, so the next use of the device starts with an empty buffer.
void close_sound() { sound_backlog = 0; }

void play(const SoundFormat& format, std::span<const int16_t> samples) {
    recording.append(format, samples);
    sound_bytes_per_second = format.bytes_per_second();
    sound_backlog += static_cast<int64_t>(samples.size_bytes()) * kSecond;
    const int64_t excess = sound_backlog - format.buffer_bytes * kSecond;
    // Waits until the excess has drained, rounded up to a whole microsecond. At 16000 bytes a
    // second, 17984 bytes put into an empty buffer of 16384 leave 1600 over, which takes 100000
    // microseconds.
    if (excess > 0) advance((excess + sound_bytes_per_second - 1) / sound_bytes_per_second);
}

void set_volume(int /*percent*/) {}

Buttons pressed_buttons() { return buttons; }

int64_t now() {
    // Each look costs a microsecond, so a loop that only watches the clock still reaches its end.
    advance(kClockReadTime);
    return virtual_time;
}

void sleep(int microseconds) { advance(microseconds); }

}  // namespace front
