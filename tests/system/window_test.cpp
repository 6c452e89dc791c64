// Tries ./run as a new user would. Needs a display of its own: ./check starts it under Xvfb.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "tests/support/files.h"

// Last, since Xlib's macros take names that GoogleTest uses.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Runs ./run as a child process on a real X display and judges it from outside: by its window's
// pixels, its output file, the files it leaves and its exit status. A test first calls start(),
// whose process id the signals and exit_status() rely on. Tests that need a picture then call
// shows_the_moving_demo(), which also finds the window that tap() and close_window() act on. Slow
// events are polled through eventually().
constexpr char kSaveRam[] = "play/srm/demo.srm";

bool eventually(const std::function<bool()>& condition) {
    // 600 tries with 100 ms between them give a condition about a minute before it counts as
    // failed.
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (condition()) return true;
        usleep(100'000);
    }
    return false;
}

class Desktop : public testing::Test {
protected:
    // ./run finds the project through its own path, so a folder of links keeps it out of the user's play/.
    void SetUp() override {
        for (const std::string name : {"run", "scripts", "build"}) {
            std::filesystem::create_symlink(VEXA_PROJECT_FOLDER "/" + name, name);
        }
        ASSERT_TRUE(display);
    }

    void TearDown() override {
        // The check for 0 matters: kill(0, ...) would signal the test's own process group.
        if (program) kill(program, SIGKILL);
        if (display) XCloseDisplay(display);
    }

    void start(const std::string& environment) {
        // Each exec replaces the shell instead of adding a child, so the forked id becomes that of
        // ./run and signals reach it directly.
        const std::string command = "exec env " + environment + " ./run >output.txt 2>&1";
        program = fork();
        if (program == 0) _exit(execlp("sh", "sh", "-c", command.c_str(), nullptr));
    }

    int exit_status() {
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so a hang ends in -1 rather
        // than blocking the test.
        if (!eventually([&] { return waitpid(program, &status, WNOHANG) == program; })) return -1;
        // Once reaped, the id may be reused by another process, so TearDown must not kill it.
        program = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool find_window() {
        const auto found = [] {
            return std::system("xdotool search --onlyvisible --name Vexamond >id.txt") == 0;
        };
        window = eventually(found) ? std::stoul(read_text("id.txt")) : 0;
        return window;
    }

    std::vector<unsigned long> look() const {
        constexpr int kScale = 3;
        XImage* const image =
            XGetImage(display, window, 0, 0, 320 * kScale, 240 * kScale, AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        for (int y = 8; y < 232; ++y) {
            // Takes one pixel per 3x3 block: x = 10, y = 8 reads window pixel (30, 24). The top
            // and bottom 8 rows are left out.
            for (int x = 0; x < 320; ++x) pixels.push_back(XGetPixel(image, x * kScale, y * kScale));
        }
        XDestroyImage(image);
        return pixels;
    }

    bool shows_the_moving_demo() {
        std::vector<unsigned long> picture;
        const auto colourful = [&] {
            // Keeps the last capture, so the second wait compares new frames with the one that had
            // enough colours.
            picture = look();
            return std::set(picture.begin(), picture.end()).size() > 16;
        };
        return find_window() && eventually(colourful) && eventually([&] { return look() != picture; });
    }

    bool tap(const std::string& key) const {
        return std::system(
                   ("xdotool windowfocus --sync " + std::to_string(window) + " key " + key).c_str()) == 0;
    }

    // What a window manager sends for a click on the close button.
    void close_window() const {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        XSendEvent(display, window, False, NoEventMask, &event);
        // Xlib buffers requests, and nothing here waits for a reply, so without the flush the
        // message could stay unsent.
        XFlush(display);
    }

    static bool printed(const std::string& text) {
        return read_text("output.txt").find(text) != std::string::npos;
    }

    ScratchFolder folder;
    Display* display = XOpenDisplay(nullptr);
    Window window = 0;
    pid_t program = 0;
};

TEST_F(Desktop, PlaysTheDemoAndKeepsItsSaveWhenTheWindowIsClosed) {
    start("SDL_AUDIODRIVER=dummy");
    ASSERT_TRUE(shows_the_moving_demo()) << read_text("output.txt");
    ASSERT_TRUE(tap("q"));
    EXPECT_TRUE(eventually([] { return file_exists("play/mds/demo.mds.gz"); }));

    // Absent until now, so the file found later must come from closing.
    EXPECT_FALSE(file_exists(kSaveRam));
    close_window();
    EXPECT_EQ(exit_status(), 0);
    EXPECT_TRUE(file_exists(kSaveRam));
    EXPECT_TRUE(printed("open the menu"));
}

TEST_F(Desktop, PlaysWithoutSoundAndKeepsItsSaveOnCtrlC) {
    start("SDL_AUDIODRIVER=none-such");
    ASSERT_TRUE(shows_the_moving_demo()) << read_text("output.txt");
    kill(program, SIGINT);
    // Death by the signal itself would give -1, so 0 means the program exited normally.
    EXPECT_EQ(exit_status(), 0);
    EXPECT_TRUE(file_exists(kSaveRam));
    EXPECT_TRUE(printed("No sound"));
}

TEST_F(Desktop, EndsLikeAMissingFramebufferWithoutADisplay) {
    start("-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(exit_status(), 1);
    EXPECT_TRUE(printed("Error: cannot open framebuffer device."));
}

}  // namespace
