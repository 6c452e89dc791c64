// A game on a simulated handheld whose clock, buttons and speed are in the test's hands.
#pragma once

#include <functional>
#include <vector>

#include "platform/board/front.h"
#include "tests/platform/common/game_test.h"

struct World {
    int64_t time = 10'000'000;  // microseconds; moves only when the program sleeps or reads the buttons
    front::Buttons held;
    std::function<void()> on_poll;  // the buttons are read once for every frame
    std::function<void()> on_sleep;
    std::function<void()> on_flip;

    int flips = 0;
    int sound_writes = 0;
    size_t samples = 0;
};

extern World world;

class HandheldTest : public GameTest {
protected:
    HandheldTest();
    ~HandheldTest() override;

    // Runs the emulation loop until this much time has passed.
    static void play_for(int milliseconds);

    static void hold(std::initializer_list<front::Button> buttons);

    // What the display shows.
    static uint16_t pixel(int x, int y);
    // Whether this text, and nothing else, is white in the 8 lines from `y`, between `x` and `right`.
    static bool shows_text(std::string_view text, int x = 4, int y = 232, int right = 260);

private:
    std::vector<uint32_t> fast_frame_;
};
