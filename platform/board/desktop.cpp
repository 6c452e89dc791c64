// The front for this computer: a window, its keyboard, and real sound.
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/board/board.h"
#include "platform/board/front.h"
#include "platform/board/quit.h"
#include "platform/board/slow_key.h"

namespace front {
namespace {

constexpr int kInitialScale = 3;

// The program waits for a frame's time in steps of 5 microseconds, which would keep a core busy.
constexpr int kShortestSleep = 1000;

// Frames deliver their sound just in time, so without a head start the speaker would keep running dry.
constexpr int kSoundHeadStartMs = 40;
constexpr int kSoundPeriodsPerSecond = 100;

// In the order of Button.
constexpr SDL_Keycode kKeyboard[kButtonCount] = {
    SDLK_c,      SDLK_x,      SDLK_s,  SDLK_z,    SDLK_q,    SDLK_w,
    SDLK_RETURN, SDLK_ESCAPE, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT,
};

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
SlowKey keys[kButtonCount];
// Borrowed from open_display's caller and read again for each frame, so it must outlive the
// display.
const uint16_t* screen = nullptr;

SDL_AudioDeviceID speaker = 0;
// Keeps a device that failed to open from being tried again with every call of play; close_sound
// clears it.
bool speaker_tried = false;
int volume = 100;
std::vector<int16_t> outgoing;

bool report(const char* what) {
    std::printf("No %s: %s\n", what, SDL_GetError());
    return false;
}

// The texture keeps the last frame, so this needs no new picture. Clearing covers the borders that
// whole-number scaling leaves.
void repaint() {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void handle_key(const SDL_KeyboardEvent& event) {
    for (int button = 0; button < kButtonCount; ++button) {
        if (kKeyboard[button] == event.keysym.sym) keys[button].set(event.state == SDL_PRESSED);
    }
}

// Runs from show_frame, pressed_buttons and sleep, so the window answers as long as the program
// keeps calling one of them.
void handle_events() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: board::request_quit(); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: handle_key(event.key); break;
            // A menu draws only when a key is pressed; its window may be resized or uncovered in between.
            case SDL_WINDOWEVENT: repaint(); break;
            default: break;
        }
    }
}

void open_speaker(const SoundFormat& format) {
    SDL_AudioSpec wanted = {};
    wanted.freq = format.rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = format.channels;
    // A power of two, for a period of about 10 ms: 44100 / 100 = 441 frames become 512.
    wanted.samples = std::bit_ceil<unsigned>(format.rate / kSoundPeriodsPerSecond);
    speaker_tried = true;
    // As no changes are allowed, SDL converts to what the hardware takes; as there is no callback,
    // sound is queued. The device starts out paused.
    speaker = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (speaker) {
        SDL_PauseAudioDevice(speaker, 0);
    } else {
        report("sound");
    }
}

size_t head_start_samples(const SoundFormat& format) {
    // At most half the buffer, so that the silence leaves room for sound. At 176400 bytes a
    // second, 40 ms are 7056 bytes, or 3528 samples.
    const int bytes = std::min(format.bytes_per_second() * kSoundHeadStartMs / 1000, format.buffer_bytes / 2);
    // Whole frames only, or the channels would change places.
    return bytes / sizeof(int16_t) / format.channels * format.channels;
}

}  // namespace

void start() {
    // SDL would otherwise turn SIGINT and SIGTERM into quit events of its own. The hints have to
    // be set before the display opens.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Left to itself, SDL answers a missing display with an invisible one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
}

void stop() {
    // The texture goes with its renderer, and the renderer goes before its window. After a failed
    // open_display this frees whatever had been made.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

bool open_display(const uint16_t* pixels) {
    screen = pixels;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return report("display");
    window =
        SDL_CreateWindow("Vexamond", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * kInitialScale,
                         kHeight * kInitialScale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return report("display");
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (!texture) return report("display");

    SDL_SetWindowMinimumSize(window, kWidth, kHeight);
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
    SDL_StopTextInput();
    // Fills the texture, whose contents are undefined until then.
    show_frame();
    return true;
}

void show_frame() {
    SDL_UpdateTexture(texture, nullptr, screen, kWidth * sizeof(uint16_t));
    repaint();
    handle_events();
}

// The device itself opens with the first play, which brings the format.
bool open_sound() {
    return SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 || report("sound");
}

void close_sound() {
    if (speaker) SDL_CloseAudioDevice(speaker);
    speaker = 0;
    speaker_tried = false;
}

// Queues the sound, then blocks until no more than the buffer's size is waiting, which paces the
// caller. The device keeps the format of the first call until close_sound.
void play(const SoundFormat& format, std::span<const int16_t> samples) {
    if (!speaker_tried) open_speaker(format);
    if (!speaker) return;

    // An empty queue means the start or a gap, and either gets the silence first.
    outgoing.assign(SDL_GetQueuedAudioSize(speaker) == 0 ? head_start_samples(format) : 0, 0);
    for (const int16_t sample : samples) outgoing.push_back(static_cast<int16_t>(sample * volume / 100));
    SDL_QueueAudio(speaker, outgoing.data(), outgoing.size() * sizeof(int16_t));

    const auto capacity = static_cast<Uint32>(format.buffer_bytes);
    while (SDL_GetQueuedAudioSize(speaker) > capacity && !board::quit_requested()) sleep(kShortestSleep);
}

void set_volume(int percent) { volume = percent; }

Buttons pressed_buttons() {
    handle_events();
    const int64_t time = now();
    Buttons pressed;
    for (int button = 0; button < kButtonCount; ++button) pressed[button] = keys[button].read(time);
    return pressed;
}

int64_t now() {
    using namespace std::chrono;
    // A steady clock, so setting the date cannot make the time jump.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch() + seconds(1)).count();
}

void sleep(int microseconds) {
    // A request for 5 microseconds becomes 1000. Events are handled here so that a loop that waits
    // in sleep, as in play, notices a closed window.
    std::this_thread::sleep_for(std::chrono::microseconds(std::max(microseconds, kShortestSleep)));
    handle_events();
}

}  // namespace front
