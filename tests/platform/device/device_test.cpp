/*
 * Runs the device layer between two doubles. The board's simulation answers its system calls and
 * keeps console, framebuffer, registers and mixer as plain data, while the front functions defined
 * here replace display, sound and buttons. SetUp resets both, then a test calls init and the gp2x
 * functions and reads the outcome from the simulation. TearDown shuts down and demands console,
 * devices and mappings back, so the cleanup is checked along with each test. Some failures make
 * init end the process, and those run in a child.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>
#include <linux/fb.h>
#include <linux/vt.h>
#include <unistd.h>

#include "platform/board/board.h"
#include "platform/board/simulated.h"
#include "platform/common/buttons.h"
#include "platform/common/screen.h"

using board::Call;
using board::simulation;

namespace {
// Bit n stands for button n.
front::Buttons held;
int sound_openings;
size_t samples_played;
}  // namespace

// A front with nobody in front of it.
namespace front {
void start() {}
void stop() {}
bool open_display(const uint16_t*) { return true; }
void show_frame() {}
// The count is above 0 after the increment, so opening succeeds.
bool open_sound() { return ++sound_openings; }
void close_sound() {}
void play(const SoundFormat&, std::span<const int16_t> samples) { samples_played += samples.size(); }
void set_volume(int) {}
Buttons pressed_buttons() { return held; }
// Time stands still and sleep returns at once, so code that waits for the clock to advance would
// not come back.
int64_t now() { return 1'000'000; }
void sleep(int) {}
}  // namespace front

namespace {

constexpr tcflag_t kCookedFlags = ISIG | ICANON | ECHO;

// Compares with the state that SetUp leaves. Open devices and mappings are included, so a leak is
// found even when the console itself was restored.
bool everything_given_back() {
    const board::Simulation::Console& console = simulation.console;
    return console.active_terminal == 1 && console.keyboard_mode == K_XLATE &&
           console.display_mode == KD_TEXT && !console.switching_locked &&
           console.attributes.c_lflag == kCookedFlags && simulation.open_devices.empty() &&
           simulation.mappings == 0;
}

// Makes those calls fail that match in kind, path and detail. For an ioctl the detail is the
// request, for mmap the address, and a call with a detail other than 0 is missed if it is left
// out. A new rule replaces the last one. The lambda holds copies, so the arguments may go away.
void make_fail(Call::Kind kind, const std::string& path, unsigned long detail = 0) {
    simulation.fails = [=](const Call& call) {
        return call.kind == kind && call.path == path && call.detail == detail;
    };
}

class Device : public testing::Test {
protected:
    void SetUp() override {
        // This resets the whole simulation, so the console's flags have to be set after it.
        simulation = {};
        simulation.console.attributes.c_lflag = kCookedFlags;
        held = {};
        sound_openings = 0;
        samples_played = 0;
    }

    void TearDown() override {
        // Some tests have shut down already or have called init only in a child, so gp2x_shutdown
        // has to bear a second call and a call without init.
        gp2x_shutdown();
        EXPECT_TRUE(everything_given_back());
    }

    static std::string output_of(const std::function<void()>& action) {
        // GoogleTest allows one capture of standard output at a time, so calls must not be nested.
        // Tests that ignore the result use this to keep the log quiet.
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(Device, TakesAFreeConsoleIntoRawGraphicsMode) {
    // The 3 in the first two lines is the descriptor of the console, which the check of
    // open_devices below confirms.
    EXPECT_EQ(output_of(init),
              "KEYBOARD = 3\nGRAPHICS = 3\nentering init()\nThe framebuffer device was opened successfully.\n"
              "320x240, 16bpp\nThe framebuffer device was mapped to memory successfully.\nexitting init()\n");
    EXPECT_EQ(simulation.open_devices[3], "/dev/tty2");
    EXPECT_EQ(simulation.console.active_terminal, 2);
    EXPECT_EQ(simulation.console.keyboard_mode, K_MEDIUMRAW);
    EXPECT_EQ(simulation.console.display_mode, KD_GRAPHICS);
    EXPECT_EQ(simulation.console.attributes.c_lflag, 0u);
    EXPECT_TRUE(simulation.console.switching_locked);
}

TEST_F(Device, StaysOnItsOwnConsoleWithoutRootsRights) {
    simulation.root = false;
    output_of(init);
    EXPECT_EQ(simulation.open_devices[3], "/dev/tty");
    EXPECT_EQ(simulation.console.active_terminal, 1);
    EXPECT_EQ(simulation.console.display_mode, KD_GRAPHICS);
}

TEST_F(Device, GoesOnWithoutConsoleOrMixer) {
    const struct {
        Call call;
        const char* message;
    } cases[] = {
        {{Call::kIoctl, "/dev/tty2", KDGKBMODE}, "Unable to open a console terminalKEYBOARD = -1"},
        {{Call::kGetAttributes, "/dev/tty2"}, "ERROR: Unable to get terminal attributes\nGRAPHICS = -1"},
        {{Call::kSetAttributes, "/dev/tty2"}, "ERROR: Unable to set terminal attributes\nGRAPHICS = -1"},
        {{Call::kIoctl, "/dev/tty2", KDSKBMODE}, "ERORR: Unable to set keyboard in raw mode\nGRAPHICS = -1"},
        {{Call::kIoctl, "/dev/tty2", KDSETMODE},
         "ERROR: Unable to set keyboard in graphics modeGRAPHICS = -1"},
        {{Call::kOpen, "/dev/mixer"}, "open(\"/dev/mixer\") failed with 19\nexitting init()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        make_fail(c.call.kind, c.call.path, c.call.detail);
        // init has to return in these cases. In the console cases, -1 is printed where the
        // descriptor would stand.
        EXPECT_NE(output_of(init).find(c.message), std::string::npos);
        // Gives everything back now, so that the next case starts from a restored console.
        gp2x_shutdown();
        EXPECT_TRUE(everything_given_back());
    }
}

// Runs in the child of a death test, whose output is matched on standard error.
void init_and_check_the_exit() {
    // init prints to standard output, while EXPECT_EXIT matches standard error.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // Exit handlers run in reverse order, so one that init registers runs before this check.
    // Status 99 takes the place of the expected one and makes the test fail.
    std::atexit([] {
        if (!everything_given_back()) _exit(99);
    });
    init();
}

TEST_F(Device, EndsWithItsStatusAndTheConsoleRestoredWhenScreenOrButtonsAreMissing) {
    const struct {
        Call call;
        int status;
        const char* message;
    } cases[] = {
        {{Call::kOpen, "/dev/fb0"}, 1, "cannot open framebuffer device"},
        {{Call::kIoctl, "/dev/fb0", FBIOGET_FSCREENINFO}, 2, "Error reading fixed information"},
        {{Call::kIoctl, "/dev/fb0", FBIOGET_VSCREENINFO}, 3, "Error reading variable information"},
        {{Call::kMmap, "/dev/fb0"}, 4, "failed to map framebuffer device to memory"},
        {{Call::kOpen, "/dev/mem"}, 4, "failed to map the GPIO registers"},
        {{Call::kMmap, "/dev/mem", 0x10000000}, 4, "failed to map the clock registers"},
        {{Call::kMmap, "/dev/mem", 0x13010000}, 4, "failed to map the clock registers"},
    };
    for (const auto& c : cases) {
        make_fail(c.call.kind, c.call.path, c.call.detail);
        // The child works on its own copy of the simulation, so nothing that init changes there
        // reaches the next case.
        EXPECT_EXIT(init_and_check_the_exit(), testing::ExitedWithCode(c.status), c.message);
    }
    simulation.fails = nullptr;
    // One value at a time is halved, to 160, 120 or 8, and restored afterwards, so each of them
    // alone must be enough to refuse the display.
    for (unsigned* size :
         {&simulation.reported_width, &simulation.reported_height, &simulation.reported_depth}) {
        *size /= 2;
        EXPECT_EXIT(init_and_check_the_exit(), testing::ExitedWithCode(4), "smaller than 320x240");
        *size *= 2;
    }
}

TEST_F(Device, FlipsBothDepths) {
    output_of(init);
    // Only the low 16 bits of an entry count: 0xabcd0600 shows as 0x0600. Pixels left at 0 take
    // entry 0, which is 0x1234.
    const uint32_t palette[] = {0x00001234, 0x00ffffff, 0xabcd0600};
    gp2x_video_setpalette(palette, 3);
    screen_line8(0)[0] = 2;
    screen_line8(239)[319] = 1;
    gp2x_video_set_bpp(8);
    gp2x_video_flip();
    EXPECT_EQ(simulation.framebuffer[0], 0x0600);
    EXPECT_EQ(simulation.framebuffer[1], 0x1234);
    EXPECT_EQ(simulation.framebuffer.back(), 0xffff);

    screen_line16(239)[319] = 0xbeef;
    gp2x_video_set_bpp(16);
    gp2x_video_flip();
    // At 16 bits the palette is out of use, or this pixel would still show 0x1234.
    EXPECT_EQ(simulation.framebuffer[1], 0);
    EXPECT_EQ(simulation.framebuffer.back(), 0xbeef);
}

TEST_F(Device, ReadsEachButtonOnItsOwnBit) {
    // With nothing held, the bits listed in kBits read 0, and so do 0x20000000, 0x200000 and
    // 0x100000, which no button here sets. The other bits read 1.
    constexpr uint32_t kIdle = ~(0x280fc067u | 0x300000u);
    // The index is the button's number in front, so the third entry says that held = 1 << 2 must
    // set 0x80000.
    constexpr uint32_t kBits[front::kButtonCount] = {0x1,     0x2,     0x80000, 0x4,       0x4000, 0x8000,
                                                     0x10000, 0x20000, 0x40,    0x8000000, 0x20,   0x40000};
    output_of(init);
    EXPECT_EQ(gp2x_buttons_read(), kIdle);
    for (int button = 0; button < front::kButtonCount; ++button) {
        held = 1u << button;
        EXPECT_EQ(gp2x_buttons_read(), kIdle | kBits[button]) << button;
    }
}

TEST_F(Device, SizesTheSoundFragmentsByRateAndReopensOnlyForAChange) {
    // The buffer takes count * size bytes, from 12 * 128 = 1536 at the lowest rate to 24 * 4096 =
    // 98304 at the highest.
    const struct {
        int rate, count, size;
    } cases[] = {{8000, 12, 128}, {11025, 12, 256}, {22050, 12, 512}, {44100, 24, 4096}};
    output_of(init);
    for (const auto& c : cases) {
        EXPECT_EQ(output_of([&] { gp2x_set_sound(c.rate, 16, 1); }),
                  "gp2x_set_sound: " + std::to_string(c.rate) + "/16bit/stereo, " + std::to_string(c.count) +
                      " buffers of " + std::to_string(c.size) + " bytes\n");
        EXPECT_EQ(simulation.sound.buffer_bytes, c.count * c.size);
        // Repeating the same settings must not open the sound again: eight calls make four
        // openings.
        gp2x_set_sound(c.rate, 16, 1);
    }
    EXPECT_EQ(sound_openings, 4);

    gp2x_sound_volume(300, 50);
    // 300 is limited to 255 in the high byte, where dropping its upper bits would give 0x2c. 50 is
    // 0x32 in the low byte.
    EXPECT_EQ(simulation.mixer_levels, 0xff32);
}

TEST_F(Device, SaysSoAndGoesOnWithoutASoundDevice) {
    const int16_t samples[4] = {};
    const auto start_and_write = [&] {
        gp2x_set_sound(22050, 16, 1);
        // With no device open, the samples have to be dropped before they are counted in
        // front::play.
        gp2x_dsp_write(samples, sizeof samples);
    };
    output_of(init);
    make_fail(Call::kOpen, "/dev/dsp");
    EXPECT_TRUE(output_of(start_and_write).starts_with("open(\"/dev/dsp\") failed with 19\n"));
    EXPECT_EQ(samples_played, 0u);
}

TEST_F(Device, SetsTheClockButNoneThatItsRegistersCannotHold) {
    output_of(init);
    // The registers are words of 32 bits, so a byte offset is divided by 4: 0x6c is word 27.
    const auto& clock = simulation.registers[0x10000000];
    const auto& memory = simulation.registers[0x13010000];
    // A refused clock leaves the registers as the one before set them.
    const struct {
        int mhz;
        uint32_t divider, multiplier, refresh;
    } cases[] = {
        {336, 2, 54, 62}, {1001, 2, 54, 62}, {96, 0, 14, 13},
        {95, 0, 14, 13},  {10, 0, 14, 13},   {1000, 9, 164, 123},
    };
    // 96 and 1000 are still accepted, 95 and 1001 are not. For an accepted clock the multiplier is
    // mhz / 6 - 2, rounded down: 1000 / 6 gives 166, which leaves 164. The order of the rows
    // matters, because a refused clock repeats the numbers of the row before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mhz);
        gp2x_set_cpuclock(c.mhz);
        EXPECT_EQ(clock[0x6c / 4], c.divider);
        EXPECT_EQ(clock[0], 0x40022220u);
        EXPECT_EQ(clock[0x10 / 4], c.multiplier << 23 | 0x120);
        EXPECT_EQ(memory[0x88 / 4], c.refresh);
        EXPECT_EQ(memory[0x8c / 4], c.refresh);
    }
}

}  // namespace
