/*
 * Checks a menu table of five entries, from finding an entry by its id to drawing the list. A
 * fresh table is bound to the fixture's bits and number for each test, so a change made through
 * the table can be read back there. The drawing test paints the expected screen with the plain
 * text routines first and compares it with what the list draws.
 */
#include "platform/common/menu_entry.h"

#include "platform/common/menu_text.h"
#include "tests/platform/common/menu_screen.h"
#include "tests/support/captured_log.h"

namespace {

class MenuEntries : public MenuScreenTest {
protected:
    static constexpr char kLongLabel[] = "A label that reaches the value";

    // Bit 0 lies outside the switch's mask 0x100, so a flip that touched its neighbours would
    // show.
    uint32_t bits = 0x101;
    int32_t number = 1;
    menu_entry table[5] = {
        me_action(10, "Hidden"),
        me_switch(11, kLongLabel, bits, 0x100),
        me_custom(12),
        me_range(13, "Number", number, -1, 2),
        me_action(14, kLongLabel),
    };
};

TEST_F(MenuEntries, TheCursorCountsOnlyLinesThatShow) {
    me_set_visible(table, 10, false);
    me_set_visible(table, 12, false);
    me_set_visible(table, 14, false);
    EXPECT_EQ(me_visible_count(table), 2);
    EXPECT_EQ(me_visible_id(table, 0), 11);
    EXPECT_EQ(me_visible_id(table, 1), 13);
    // Only two lines show, so position 2 is past the end and yields the id of the last entry,
    // though that one is hidden.
    EXPECT_EQ(me_visible_id(table, 2), 14);
}

TEST_F(MenuEntries, AnUnknownIdIsLoggedAndStandsForTheFirstEntry) {
    const CapturedLog log;
    me_set_visible(table, 99, false);
    EXPECT_FALSE(table[0].visible);
    EXPECT_EQ(log.text, "me_id2offset: id 99 not found\n");
}

TEST_F(MenuEntries, SwitchesFlipAndRangesStopAtTheirEnds) {
    EXPECT_TRUE(me_change_value(table, 11, true));
    EXPECT_EQ(bits, 0x001u);
    // The second call passes true as well, yet the bit comes back: a switch toggles and does not
    // take over the value passed.
    EXPECT_TRUE(me_change_value(table, 11, true));
    EXPECT_EQ(bits, 0x101u);
    // From 1 the first step reaches the upper end 2. The second changes nothing but still returns
    // true.
    for (const int expected : {2, 2}) {
        EXPECT_TRUE(me_change_value(table, 13, true));
        EXPECT_EQ(number, expected);
    }
    for (const int expected : {1, 0, -1, -1}) {
        me_change_value(table, 13, false);
        EXPECT_EQ(number, expected);
    }
    EXPECT_FALSE(me_change_value(table, 12, true));
}

TEST_F(MenuEntries, ALabelGivesWayToItsValue) {
    // The label has 30 characters: 25 + 30 * 8 = 265 passes the value's column at 241, so the list
    // changes to characters of 6 pixels, which end at 205. The action at y 80 has no value and
    // keeps the wide font.
    text6x8_out(25, 50, kLongLabel, kWhite);
    menu_text_out(241, 50, "ON", kWhite);
    menu_text_out(25, 60, "mine 12", kWhite);
    menu_text_out(25, 70, "Number", kWhite);
    menu_text_out(241, 70, "1", kWhite);
    menu_text_out(25, 80, kLongLabel, kWhite);
    const Pixels expected = take_screen();

    me_set_visible(table, 10, false);
    const auto draw_own = [](const menu_entry& entry, int x, int y, const void* param) {
        menu_printf(x, y, "%s %i", static_cast<const char*>(param), entry.id);
    };
    me_draw_list(table, 25, 50, draw_own, "mine");
    EXPECT_TRUE(take_screen() == expected);
}

}  // namespace
