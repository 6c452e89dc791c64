// What the walks through the menus share: a small game, and the ways to each screen.
#pragma once

#include <cstring>

#include "platform/common/config.h"
#include "tests/support/cartridge.h"
#include "tests/system/player.h"
#include "tests/system/screen_text.h"

constexpr uint16_t kRed = 0xf800;
constexpr uint16_t kGreen = 0x07e0;
constexpr uint16_t kBlue = 0x001f;
// Three eighths of what the 16-bit renderer makes of them.
constexpr uint16_t kDarkRed = 0x5800;
constexpr uint16_t kDarkGreen = 0x02c0;

// Fills the screen with the colour word at 0x400, red at first. RIGHT on the first pad turns it green for
// good.
inline Cartridge colour_game(bool wide = true) {
    constexpr uint32_t kLoop = 0x300;
    constexpr uint32_t kColour = 0x400;
    const Words first_colour = op::write32(0xc00004, 0xc0000000);
    const Words unless_right_is_down_loop = {0x0839, 3, 0x00a1, 0x0003, 0x66e2};
    Cartridge game;
    game.program({op::set_vdp_register(1, 0x44), op::set_vdp_register(12, wide ? 0x81 : 0),
                  op::write8(0xa10009, 0x40), op::write8(0xa10003, 0x40), op::jump(kLoop)});
    game.code(kLoop, {first_colour, op::copy16(0xc00000, kColour), unless_right_is_down_loop, first_colour,
                      op::write16(0xc00000, 0x00e0), op::spin()});
    return game.words(kColour, {0x000e});
}

// The lines of the root menu with a game loaded. Without one the first four are missing.
enum RootLine { kResume, kSaveState, kLoadState, kReset, kLoadRom, kOptions, kControls, kCredits, kPatches };

enum OptionLine {
    kRendererLine = 0,
    kFpsLine = 3,
    kFrameskipLine = 4,
    kSixButtonsLine = 7,
    kRegionLine = 8,
    kClockLine = 12,
    kCdLine,
    kAdvancedLine,
    kStoreLine,
    kStoreForGameLine,
};

// A script that remembers where the cursors of the root menu and the options are.
class Walk : public Script {
public:
    explicit Walk(bool with_game) : root_line_(with_game ? kResume : kLoadRom) { wait(100); }

    Walk& open_menu() {
        tap("SELECT");
        return *this;
    }
    Walk& choose(int root_line) {
        move(root_line_, root_line).tap("A");
        return *this;
    }
    Walk& go_to(OptionLine line) { return move(option_line_, line); }

private:
    Walk& move(int& cursor, int line) {
        tap("DOWN", line - cursor).tap("UP", cursor - line);
        cursor = line;
        return *this;
    }

    int root_line_;
    int option_line_ = 0;
};

inline Walk from_game() { return Walk(true); }
inline Walk from_start() { return Walk(false); }

class MenuTest : public PlayTest {
protected:
    MenuTest() { write_file("game.bin", colour_game().file()); }

    // Where no menu writes.
    static uint16_t colour_of(const std::string& shot) { return read_picture(shot).at(280, 12); }

    static currentConfig_t stored_config(const std::string& path) {
        currentConfig_t config = {};
        const Bytes file = read_file(path);
        EXPECT_EQ(file.size(), sizeof(config)) << path;
        if (file.size() == sizeof(config)) std::memcpy(&config, file.data(), sizeof(config));
        return config;
    }
};
