/*
 * Reads the control pads through the I/O ports as a game does, by switching the TH line and
 * looking at the byte that comes back. The fixture makes TH an output on both ports, and toggle
 * records a series of answers. Pressed buttons read as 0.
 */
#include <gtest/gtest.h>

#include "core/bus.h"
#include "core/io_ports.h"
#include "tests/support/console.h"

namespace {

struct Pads : testing::Test, Console {
    Pads() {
        insert(Cartridge());
        VexaBusWrite8(0xa10009, 0x40);
        // A word written to the even address reaches the register at the odd one.
        VexaBusWrite16(0xa1000a, 0x40);
    }

    // What the port reads with TH low, high, low and so on.
    static Bytes toggle(uint32_t port, int count) {
        Bytes answers;
        for (int i = 0; i < count; ++i) {
            VexaBusWrite8(port, i % 2 ? 0x40 : 0x00);
            answers.push_back(VexaBusRead8(port));
        }
        return answers;
    }
};

TEST_F(Pads, ThreeButtonPadsAnswerTheSameEveryTime) {
    VexaPadState[0] = kPadA | kPadStart | kPadX;
    VexaPadState[1] = kPadUp | kPadRight | kPadC;
    // With TH low, A and Start clear bits 4 and 5 and bits 2 and 3 are always 0, which gives 0x03.
    // X never shows.
    EXPECT_EQ(toggle(0xa10003, 7), (Bytes{0x03, 0x7f, 0x03, 0x7f, 0x03, 0x7f, 0x03}));
    EXPECT_EQ(toggle(0xa10005, 2), (Bytes{0x32, 0x56}));
    EXPECT_EQ(VexaBusRead16(0xa10004), 0x5656u);
}

TEST_F(Pads, SixButtonPadIdentifiesItselfThenGivesItsExtraButtons) {
    VexaOptions |= kOptionSixButtons;
    VexaPadState[1] = kPadDown | kPadB | kPadA | kPadZ | kPadMode;
    // The third low read ends in zeros to identify the pad. The high read after it, 0x66, has Z in
    // bit 0 and Mode in bit 3, and the next low read ends in ones.
    EXPECT_EQ(toggle(0xa10005, 9), (Bytes{0x21, 0x6d, 0x21, 0x6d, 0x20, 0x66, 0x2f, 0x6d, 0x21}));
    // Only the second port was toggled, so the first pad's phase must not have moved.
    EXPECT_EQ(Vexa.m.padPhase[0], 0);
}

TEST_F(Pads, SixButtonPadStartsOverWhenLeftAlone) {
    VexaOptions |= kOptionSixButtons;
    toggle(0xa10003, 4);
    for (int i = 0; i < 20; ++i) age_six_button_pads();
    // Restarts the idle count: without it the 26 calls below would come on top of 20 and pass the
    // limit of 27.
    VexaBusWrite8(0xa10003, 0x40);  // no edge, but a sign of life
    for (int i = 0; i < 26; ++i) age_six_button_pads();
    EXPECT_EQ(Vexa.m.padPhase[0], 2);
    age_six_button_pads();
    EXPECT_EQ(Vexa.m.padPhase[0], 0);
}

TEST_F(Pads, OutputsReadBackAndOtherRegistersAreStorage) {
    VexaPadState[0] = 0xfff;
    VexaBusWrite8(0xa10009, 0x05);
    VexaBusWrite8(0xa10003, 0xff);
    // Bits 0 and 2 are outputs and read back as written, as does bit 7. The rest are inputs and
    // read 0, since all buttons are held.
    EXPECT_EQ(VexaBusRead8(0xa10003), 0x85u);

    VexaBusWrite8(0xa10001, 0x12);
    VexaBusWrite16(0xa1001e, 0x1234);
    // The version register ignores the write.
    EXPECT_EQ(VexaBusRead16(0xa10000), 0xa0a0u);
    EXPECT_EQ(VexaBusRead32(0xa1001e), 0x34340000u);
}

}  // namespace
