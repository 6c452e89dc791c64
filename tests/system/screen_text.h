// Reads the built-in fonts off a picture of the screen.
#pragma once

#include <optional>
#include <string_view>

#include "tests/system/player.h"

struct SeenText {
    int x;
    int y;
    int glyph_width;  // 8 or 6: which font
    uint16_t colour;
};

// The topmost place where the whole text stands in one colour, in either font, on any background.
std::optional<SeenText> find_text(const Picture& picture, std::string_view text);

// These take the file of a shot: EXPECT_TRUE(shows("menu.png", "Sair")).
testing::AssertionResult shows(const std::string& shot, std::string_view text);
// Whether a menu's ">" is on the line that holds `text`.
testing::AssertionResult cursor_is_on(const std::string& shot, std::string_view text);
// Whether `value` is on the line that holds `label`.
testing::AssertionResult shows_value(const std::string& shot, std::string_view label, std::string_view value);
