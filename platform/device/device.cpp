/*
 * Opens the board's devices, maps its registers, and moves pictures, sound and buttons between
 * them and the program. init takes everything in order, and gp2x_shutdown releases whatever has
 * been taken so far, so it also serves as the way out of a half-finished init. The descriptors and
 * mappings live in file-level variables in which -1 and null mean "not held". The picture, button
 * and clock functions use the mappings without testing them and so may run only between init and
 * gp2x_shutdown.
 */
#include "platform/device/device.h"

#include <fcntl.h>
#include <linux/fb.h>
#include <linux/soundcard.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/board/board.h"
#include "platform/common/buttons.h"
#include "platform/common/screen.h"
#include "platform/device/console.h"

namespace {

// These values become the exit status of the process, counting up from 1, so their order matters
// to whoever reads it.
enum ExitStatus { kNoFramebuffer = 1, kNoFixedInformation, kNoVariableInformation, kNoMapping };

// A mapped stretch of device memory. It has no destructor: gp2x_shutdown must call unmap, which
// does nothing when the base is null.
struct Mapping {
    void* base = nullptr;
    size_t bytes = 0;

    bool map(int descriptor, size_t length, off_t offset) {
        bytes = length;
        base = board::mmap(descriptor, length, offset);
        return base;
    }

    void unmap() {
        if (base) board::munmap(std::exchange(base, nullptr), bytes);
    }

    // The offset is in bytes, as in the register constants, and is turned into elements of T:
    // 0x300 as uint32_t is element 192. It has to be a multiple of T's size.
    template <typename T>
    volatile T* at(int offset) const {
        return static_cast<volatile T*>(base) + offset / sizeof(T);
    }
};

// The system-on-chip's registers. A window is mapped as a whole page, whatever length is asked for.
constexpr off_t kGpioAddress = 0x10010000;
constexpr int kGpioPortC = 0x200;
constexpr int kGpioPortD = 0x300;
constexpr off_t kClockAddress = 0x10000000;
constexpr int kClockDividers = 0x00;
constexpr int kClockPll = 0x10;
constexpr int kClockPeripheralDivider = 0x6c;
constexpr off_t kMemoryControllerAddress = 0x13010000;
constexpr int kRefreshCounter = 0x88;
constexpr int kRefreshPeriod = 0x8c;
constexpr off_t kSpareWindowAddress = 0x13050000;

struct SoundSettings {
    int rate = 0;
    int bits = 0;
    int stereo = 0;

    bool operator==(const SoundSettings&) const = default;
};

int framebuffer_device = -1;
int sound_device = -1;
int mixer_device = -1;
int memory_device = -1;
Mapping framebuffer, gpio, clock_control, memory_controller, spare_window;
SoundSettings sound_settings;

// Sets the descriptor to -1 as it closes it, so that no number is closed twice.
void close_device(int& descriptor) {
    if (descriptor >= 0) board::close(std::exchange(descriptor, -1));
}

// The program goes on without a sound device or a mixer.
int open_optional(const char* path, int flags) {
    const int descriptor = board::open(path, flags);
    if (descriptor < 0) std::printf("open(\"%s\") failed with %i\n", path, errno);
    return descriptor;
}

// The shutdown comes before the message, so that the console is out of graphics mode when the text
// is printed.
[[noreturn]] void end_process(ExitStatus status, const char* message) {
    gp2x_shutdown();
    std::puts(message);
    std::exit(status);
}

void open_framebuffer() {
    framebuffer_device = board::open(board::kFramebufferPath, O_RDWR);
    if (framebuffer_device < 0) end_process(kNoFramebuffer, "Error: cannot open framebuffer device.");
    std::puts("The framebuffer device was opened successfully.");

    fb_fix_screeninfo fixed;
    if (board::ioctl(framebuffer_device, FBIOGET_FSCREENINFO, &fixed) != 0) {
        end_process(kNoFixedInformation, "Error reading fixed information.");
    }
    fb_var_screeninfo mode;
    if (board::ioctl(framebuffer_device, FBIOGET_VSCREENINFO, &mode) != 0) {
        end_process(kNoVariableInformation, "Error reading variable information.");
    }
    std::printf("%ux%u, %ubpp\n", mode.xres, mode.yres, mode.bits_per_pixel);
    // gp2x_video_flip writes a full 320x240 picture of 16-bit pixels without looking at the size
    // of the mapping, so anything smaller has to be turned away here.
    if (mode.xres < kScreenWidth || mode.yres < kScreenHeight || mode.bits_per_pixel < 16) {
        end_process(kNoMapping, "Error: the framebuffer is smaller than 320x240, 16bpp.");
    }

    // For 320x240 at 16 bits per pixel this is 320 * 240 * 16 / 8 = 153600 bytes.
    if (!framebuffer.map(framebuffer_device, size_t{mode.xres} * mode.yres * mode.bits_per_pixel / 8, 0)) {
        end_process(kNoMapping, "Error: failed to map framebuffer device to memory.");
    }
    std::puts("The framebuffer device was mapped to memory successfully.");
    std::memset(framebuffer.base, 0, framebuffer.bytes);
}

void map_registers() {
    memory_device = board::open(board::kMemoryPath, O_RDWR);
    if (!gpio.map(memory_device, 0x300, kGpioAddress)) {
        end_process(kNoMapping, "Error: failed to map the GPIO registers.");
    }
    // Setting the clock takes both: memory would lose its contents with the old refresh period.
    if (!clock_control.map(memory_device, 0x10, kClockAddress) ||
        !memory_controller.map(memory_device, 0x90, kMemoryControllerAddress)) {
        end_process(kNoMapping, "Error: failed to map the clock registers.");
    }
    spare_window.map(memory_device, 0x90, kSpareWindowAddress);
}

// Two pixels a store: the framebuffer is slow memory.
void expand_palette(alias32* out, const uint8_t* indices) {
    constexpr int kPairsAtOnce = 16;
    const uint32_t* const left = gp2x_palette_left;
    const uint32_t* const right = gp2x_palette_right;
    // Each round takes 32 indices and writes 16 words. The loop stops only when the pointer meets
    // the end exactly, so the number of pixels must be a multiple of 32.
    for (const uint8_t* end = indices + kScreenPixels; indices != end;
         indices += 2 * kPairsAtOnce, out += kPairsAtOnce) {
#pragma GCC unroll kPairsAtOnce
        for (int pair = 0; pair < kPairsAtOnce; ++pair) {
            out[pair] = left[indices[2 * pair]] | right[indices[2 * pair + 1]];
        }
    }
}

}  // namespace

// board::attach comes before everything else that goes through the board. The console is taken
// before the framebuffer, so a failure from there on also has to give the console back, which
// end_process does.
void init() {
    board::attach();
    std::printf("KEYBOARD = %d\n", gp2x_console_open());
    std::printf("GRAPHICS = %d\n", gp2x_kbd_raw());
    std::puts("entering init()");
    std::fflush(stdout);

    gp2x_screen_clear();
    open_framebuffer();
    mixer_device = open_optional(board::kMixerPath, O_RDWR);
    std::puts("exitting init()");
    std::fflush(stdout);

    map_registers();
}

// Works after any part of init, because every step skips what is not held.
void gp2x_shutdown() {
    gp2x_kbd_restore();
    for (Mapping* mapping : {&framebuffer, &gpio, &clock_control, &memory_controller, &spare_window})
        mapping->unmap();
    for (int* device : {&sound_device, &mixer_device, &framebuffer_device, &memory_device})
        close_device(*device);
    // Forgetting the settings makes the next gp2x_set_sound open the device again; otherwise an
    // equal request would return early with no device behind it.
    sound_settings = {};
    board::detach();
}

// In 8-bit mode the screen buffer holds palette indices, which become 16-bit colours only here. In
// 16-bit mode the buffer already has the framebuffer's format and is copied as it is.
void gp2x_video_flip() {
    alias32* const out = std::assume_aligned<sizeof(uint32_t)>(static_cast<alias32*>(framebuffer.base));
    if (gp2x_screen_bpp == 8) {
        expand_palette(out, screen_line8(0));
    } else {
        std::memcpy(out, gp2x_screenbuf, kScreenPixels * sizeof(uint16_t));
    }
    // Has to follow the last write, as it tells the board that the picture is complete.
    board::framebuffer_written();
}

// A pressed button pulls its pin low. START is alone on port C, one pin above its place in the word.
uint32_t gp2x_buttons_read() {
    // Bits 20 and 21 are set before the inversion, so they come out as 0 and do not read as
    // pressed.
    constexpr uint32_t kNeverPressed = 0x300000;
    const uint32_t port_d = board::read_register(gpio.at<uint32_t>(kGpioPortD));
    const uint32_t port_c = board::read_register(gpio.at<uint32_t>(kGpioPortC));
    return ~((port_d & kAllButtons & ~kButtonStart) | (port_c >> 1 & kButtonStart) | kNeverPressed);
}

bool gp2x_quit_requested() { return board::quit_requested(); }

// Reopens the device for new settings and does nothing for the ones already in force. When the
// open fails, the settings are remembered all the same, so the next attempt comes with a different
// request or after a shutdown.
void gp2x_set_sound(int rate, int bits, int stereo) {
    if (sound_settings == SoundSettings{rate, bits, stereo}) return;

    close_device(sound_device);
    sound_device = open_optional(board::kSoundPath, O_WRONLY | O_ASYNC);
    // These requests take pointers because the driver writes back the value it settled on. The
    // buffer size and the remembered settings below are based on those values.
    board::ioctl(sound_device, SNDCTL_DSP_SPEED, &rate);
    board::ioctl(sound_device, SNDCTL_DSP_SETFMT, &bits);
    board::ioctl(sound_device, SNDCTL_DSP_STEREO, &stereo);

    const bool high_rate = rate > 22050;
    const int count = high_rate ? 24 : 12;
    // A power of two, since the request holds its exponent. 44100 gives 1378 * 4 = 5512, rounded
    // down to 4096, so exponent 12 with 24 buffers; 22050 gives 689, rounded down to 512, so
    // exponent 9 with 12 buffers. The lower limit of 1 keeps a tiny rate from yielding size 0,
    // which has no exponent.
    const unsigned size = std::bit_floor<unsigned>(std::max(rate / 32 * (high_rate ? 4 : 1), 1));
    int fragments = count << 16 | std::countr_zero(size);
    board::ioctl(sound_device, SNDCTL_DSP_SETFRAGMENT, &fragments);

    std::printf("gp2x_set_sound: %i/%ibit/%s, %i buffers of %u bytes\n", rate, bits,
                stereo ? "stereo" : "mono", count, size);
    sound_settings = {rate, bits, stereo};
}

// Without a device the samples are dropped and the call returns at once.
void gp2x_dsp_write(const void* samples, int bytes) {
    if (sound_device >= 0) board::write(sound_device, samples, bytes);
}

void gp2x_sound_volume(int left, int right) {
    int levels = std::clamp(left, 0, 255) << 8 | std::clamp(right, 0, 255);
    board::ioctl(mixer_device, SOUND_MIXER_WRITE_VOLUME, &levels);
}

void gp2x_set_cpuclock(int mhz) {
    constexpr uint32_t kDividers = 0x40022220;
    constexpr uint32_t kPllEnabled = 0x120;
    constexpr uint32_t kRefreshIntervalNs = 7812;
    // The peripherals' divider keeps their clock at 96 MHz or below and has no setting for a slower CPU;
    // above 1000 MHz a cycle is shorter than the nanosecond that the refresh period is counted in.
    constexpr int kSlowestMhz = 96;
    constexpr int kFastestMhz = 1000;
    if (mhz < kSlowestMhz || mhz > kFastestMhz) return;

    // Fits in 32 bits even at 1000 MHz. The PLL field takes whole steps of 6 MHz less two: 200 MHz
    // gives 33 - 2 = 31, and the remainder is lost.
    const uint32_t hz = mhz * 1'000'000u;
    *clock_control.at<uint32_t>(kClockPeripheralDivider) = hz / 96'000'000 - 1;
    *clock_control.at<uint32_t>(kClockDividers) = kDividers;
    *clock_control.at<uint32_t>(kClockPll) = (hz / 6'000'000 - 2) << 23 | kPllEnabled;

    // At 200 MHz a cycle is 5 ns, and 7812 / 5 / 64 + 1 = 25. Past 1000 MHz the cycle would round
    // to 0 and the next line would divide by it.
    const uint32_t cycle_ns = 1'000'000'000 / hz;
    const auto refresh = static_cast<uint16_t>(kRefreshIntervalNs / cycle_ns / 64 + 1);
    *memory_controller.at<uint16_t>(kRefreshPeriod) = refresh;
    *memory_controller.at<uint16_t>(kRefreshCounter) = refresh;
}

timeval gp2x_now() { return board::now(); }

void gp2x_sleep(int microseconds) { board::sleep(microseconds); }

void gp2x_delay_cycles(int cycles) { gp2x_sleep(cycles / 200); }
