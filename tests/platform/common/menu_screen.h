// A black screen and the built-in look, in an empty folder.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/common/screen.h"
#include "platform/common/skin.h"
#include "tests/support/files.h"

class MenuScreenTest : public testing::Test {
protected:
    using Pixels = std::vector<uint16_t>;

    MenuScreenTest() {
        menu_setup_skin();
        take_screen();
    }

    static uint16_t pixel(int x, int y) { return screen_line16(y)[x]; }

    // With the spare line below the screen. Leaves it all black.
    static Pixels take_screen() {
        Pixels pixels(std::begin(gp2x_screenbuf), std::end(gp2x_screenbuf));
        std::fill(std::begin(gp2x_screenbuf), std::end(gp2x_screenbuf), 0);
        return pixels;
    }

    ScratchFolder folder;
};
