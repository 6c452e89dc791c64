// A board that answers as the handheld does, and touches no device of the computer it runs on.
#include "platform/board/simulated.h"

#include <linux/fb.h>
#include <linux/soundcard.h>
#include <linux/vt.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>

#include "platform/board/board.h"
#include "platform/board/quit.h"

namespace board {

Simulation simulation;

namespace {

// Numbers 0 to 2 are left out, as they are standard input, output and error.
constexpr int kFirstDescriptor = 3;

constexpr off_t kGpioAddress = 0x10010000;
// Byte offsets turned into indices of 32-bit words: 0x200 / 4 = 128, and 0x300 / 4 = 192 for port
// D.
constexpr int kPortC = 0x200 / sizeof(uint32_t);
constexpr int kPortD = 0x300 / sizeof(uint32_t);

// The port and pin that each button pulls low, in the order of front::Button.
constexpr struct {
    // An index into the register page.
    int port;
    int pin;
} kWiring[front::kButtonCount] = {
    {kPortD, 0},  {kPortD, 1},  {kPortD, 19}, {kPortD, 2},  {kPortD, 14}, {kPortD, 15},
    {kPortC, 17}, {kPortD, 17}, {kPortD, 6},  {kPortD, 27}, {kPortD, 5},  {kPortD, 18},
};

int fail(int error) {
    errno = error;
    return -1;
}

// Asks the test's hook, if one is set, whether this call is to fail.
bool refused(Call::Kind kind, const std::string& path, unsigned long detail = 0) {
    return simulation.fails && simulation.fails({kind, path, detail});
}

// The device that is to answer a call: none, with errno set, for a closed descriptor or a call made to fail.
std::string_view device_for(Call::Kind kind, int descriptor, unsigned long detail = 0) {
    const auto found = simulation.open_devices.find(descriptor);
    const bool is_open = found != simulation.open_devices.end();
    if (is_open && !refused(kind, found->second, detail)) return found->second;
    // A refusal by the hook reads as an I/O error; a descriptor that is not open gives EBADF and
    // never reaches the hook.
    errno = is_open ? EIO : EBADF;
    return {};
}

bool is_terminal(std::string_view path) { return path.starts_with(kTerminalPrefix); }

// Tells whether the path names a device of the board, and starts the front's display or sound on
// the way. It is false for an unknown path, and when the front has nowhere to show or play.
bool connect(std::string_view path) {
    if (path == kFramebufferPath) return front::open_display(simulation.framebuffer.data());
    if (path == kSoundPath) {
        // A newly opened device forgets earlier settings and is back at 8000 Hz, mono, with 0x4000
        // bytes of buffer.
        simulation.sound = {};
        return front::open_sound();
    }
    return path == kMixerPath || path == kMemoryPath || is_terminal(path);
}

int new_descriptor(const std::string& path) {
    // Takes the lowest free number, as the system does, so a closed descriptor's number is used
    // again.
    int descriptor = kFirstDescriptor;
    while (simulation.open_devices.contains(descriptor)) ++descriptor;
    simulation.open_devices[descriptor] = path;
    return descriptor;
}

int framebuffer_ioctl(unsigned long request, void* argument) {
    if (request == FBIOGET_FSCREENINFO) {
        // Zeroes the caller's structure and then refers to it, so the fields not set below read as
        // zero.
        auto& fixed = *static_cast<fb_fix_screeninfo*>(argument) = {};
        // By default 320 pixels of 16 bits make 640 bytes a line, and 240 lines make 153600 bytes.
        fixed.line_length = simulation.reported_width * simulation.reported_depth / 8;
        fixed.smem_len = fixed.line_length * simulation.reported_height;
        return 0;
    }
    if (request == FBIOGET_VSCREENINFO) {
        auto& variable = *static_cast<fb_var_screeninfo*>(argument) = {};
        variable.xres = simulation.reported_width;
        variable.yres = simulation.reported_height;
        variable.bits_per_pixel = simulation.reported_depth;
        return 0;
    }
    return fail(ENOTTY);
}

int sound_ioctl(unsigned long request, int& value) {
    switch (request) {
        // The rate is brought into range and written back, so the caller learns what it got:
        // asking for 4000 gives 8000.
        case SNDCTL_DSP_SPEED: simulation.sound.rate = value = std::clamp(value, 8000, 48000); return 0;
        // The answer is the same whatever was asked for, as write takes its data for 16-bit
        // samples.
        case SNDCTL_DSP_SETFMT: value = AFMT_S16_LE; return 0;
        case SNDCTL_DSP_STEREO: simulation.sound.channels = value ? 2 : 1; return 0;
        case SNDCTL_DSP_SETFRAGMENT:
            // The upper half counts the fragments, and the lower is the power of two of their
            // size: 0x0004000c gives 4 << 12 = 16384 bytes.
            simulation.sound.buffer_bytes = (value >> 16) << (value & 0xffff);
            return 0;
        default: return fail(ENOTTY);
    }
}

int mixer_ioctl(unsigned long request, int levels) {
    if (request != SOUND_MIXER_WRITE_VOLUME) return fail(ENOTTY);
    simulation.mixer_levels = levels;
    // The low byte is the left level and the next one the right. The front has a single volume, so
    // the louder side wins, up to 100: 0x3250 holds 80 and 50 and gives 80.
    front::set_volume(std::min(std::max(levels & 0xff, levels >> 8), 100));
    return 0;
}

int console_query(unsigned long request, void* answer) {
    const Simulation::Console& console = simulation.console;
    switch (request) {
        case VT_OPENQRY: *static_cast<int*>(answer) = console.free_terminal; return 0;
        case VT_GETSTATE: static_cast<vt_stat*>(answer)->v_active = console.active_terminal; return 0;
        case KDGKBMODE: *static_cast<int*>(answer) = console.keyboard_mode; return 0;
        default: return fail(ENOTTY);
    }
}

int console_command(unsigned long request, int value) {
    Simulation::Console& console = simulation.console;
    switch (request) {
        case VT_ACTIVATE:
            // A locked console ignores the request and still reports success; only VT_GETSTATE
            // shows that nothing moved.
            if (!console.switching_locked) console.active_terminal = value;
            return 0;
        case VT_LOCKSWITCH: console.switching_locked = true; return 0;
        case VT_UNLOCKSWITCH: console.switching_locked = false; return 0;
        case KDSKBMODE: console.keyboard_mode = value; return 0;
        case KDSETMODE: console.display_mode = value; return 0;
        // A switch takes effect at once here, so there is nothing to wait for.
        case VT_WAITACTIVE:
        case TIOCNOTTY: return 0;
        default: return fail(ENOTTY);
    }
}

// Rebuilds both port registers from the buttons held at this moment, overwriting what they
// contained.
void sense_buttons() {
    Simulation::RegisterPage& gpio = simulation.registers[kGpioAddress];
    // All pins start high, since a pressed button pulls its own low: A alone, on pin 0 of port D,
    // leaves 0xfffffffe there.
    gpio[kPortC] = gpio[kPortD] = ~0u;
    const front::Buttons pressed = front::pressed_buttons();
    for (int button = 0; button < front::kButtonCount; ++button) {
        if (pressed[button]) gpio[kWiring[button].port] &= ~(1u << kWiring[button].pin);
    }
}

}  // namespace

void attach() {
    catch_quit_signals();
    front::start();
}

void detach() { front::stop(); }

int open(const char* path, int /*flags*/) {
    // The hook is asked first, so an open that it refuses does not reach the front. Either failure
    // gives ENODEV.
    return !refused(Call::kOpen, path) && connect(path) ? new_descriptor(path) : fail(ENODEV);
}

// The only descriptor that the program copies is its standard input.
int dup(int /*descriptor*/) { return new_descriptor(kOwnTerminalPath); }

void close(int descriptor) {
    // Removes the entry and keeps its path for the test below; a descriptor that is not open
    // yields nothing and is ignored.
    const auto closed = simulation.open_devices.extract(descriptor);
    if (closed && closed.mapped() == kSoundPath) front::close_sound();
}

int ioctl(int descriptor, unsigned long request, void* argument) {
    const std::string_view device = device_for(Call::kIoctl, descriptor, request);
    if (device == kFramebufferPath) return framebuffer_ioctl(request, argument);
    if (device == kSoundPath) return sound_ioctl(request, *static_cast<int*>(argument));
    if (device == kMixerPath) return mixer_ioctl(request, *static_cast<int*>(argument));
    // When device_for found no device, it has already set errno.
    return is_terminal(device) ? console_query(request, argument) : -1;
}

int ioctl(int descriptor, unsigned long request, int value) {
    // Commands that carry a plain number are for terminals alone; an open device of another kind
    // answers -1.
    return is_terminal(device_for(Call::kIoctl, descriptor, request)) ? console_command(request, value) : -1;
}

ssize_t write(int descriptor, const void* data, size_t bytes) {
    if (device_for(Call::kWrite, descriptor) != kSoundPath) return -1;
    // The format goes along with each write, so settings made since the last one count. The front
    // may hold the call until its buffer has room, as a blocking sound device does.
    front::play(simulation.sound, {static_cast<const int16_t*>(data), bytes / sizeof(int16_t)});
    return static_cast<ssize_t>(bytes);
}

int get_terminal_attributes(int descriptor, termios& attributes) {
    if (!is_terminal(device_for(Call::kGetAttributes, descriptor))) return -1;
    attributes = simulation.console.attributes;
    return 0;
}

int set_terminal_attributes(int descriptor, const termios& attributes) {
    if (!is_terminal(device_for(Call::kSetAttributes, descriptor))) return -1;
    simulation.console.attributes = attributes;
    return 0;
}

void* mmap(int descriptor, size_t bytes, off_t offset) {
    const std::string_view device = device_for(Call::kMmap, descriptor, offset);
    void* mapping = nullptr;
    // A mapping larger than the memory behind it is refused with null.
    if (device == kFramebufferPath && bytes <= sizeof simulation.framebuffer) {
        mapping = simulation.framebuffer.data();
    } else if (device == kMemoryPath && bytes <= sizeof(Simulation::RegisterPage)) {
        // The page is created, all zero, when its address is first used. A map does not move its
        // elements, so the pointer holds while the entry exists.
        mapping = simulation.registers[offset].data();
    }
    if (mapping) ++simulation.mappings;
    return mapping;
}

// The memory belongs to the simulation and stays; the count is back at 0 once each mapping has
// been given back.
void munmap(void* /*mapping*/, size_t /*bytes*/) { --simulation.mappings; }

uint32_t read_register(const volatile uint32_t* mapped) {
    // The registers are refreshed in place, in the page that the caller's pointer leads into, so
    // the load below sees the current buttons.
    sense_buttons();
    return *mapped;
}

void framebuffer_written() { front::show_frame(); }

bool is_root() { return simulation.root; }

timeval now() {
    const int64_t microseconds = front::now();
    return {static_cast<time_t>(microseconds / 1'000'000),
            static_cast<suseconds_t>(microseconds % 1'000'000)};
}

void sleep(int microseconds) { front::sleep(microseconds); }

}  // namespace board
