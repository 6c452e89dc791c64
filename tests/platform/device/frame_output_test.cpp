/*
 * Checks the pixels that reach the display for the three renderers: where the picture lies, how
 * colours convert, and where texts and drive lights go. Most tests call set_up to choose a
 * renderer and picture size, then draw through VexaRunFrame and emu_PresentFrame or a short
 * play_for, and read the simulated display back. The palette tests stop earlier, at the table that
 * refresh_palette fills.
 */
#include "platform/device/frame_output.h"

#include "core/cd/mcd_state.h"
#include "core/frame.h"
#include "core/video/registers.h"
#include "core/video/renderer.h"
#include "platform/common/config.h"
#include "platform/common/screen.h"
#include "platform/device/palette.h"
#include "tests/platform/device/handheld_test.h"

namespace {

// The strongest red in colour memory. The 8-bit renderers reach full red, 31 of 31, through the
// palette, but 16-bit lines give 28 of 31, so the tests need two expected values.
constexpr uint16_t kCramRed = 0x000e;
constexpr uint16_t kRedIn8Bits = 0xf800;
constexpr uint16_t kRedIn16Bits = 0xe000;

enum Renderer { kLines8, kLines16, kFast };

class FrameOutput : public HandheldTest {
protected:
    FrameOutput() { start(Cartridge()); }

    static void set_up(Renderer renderer, bool wide = true, bool tall = false) {
        // Both switches are cleared first, because loops call this again with another renderer and
        // the last choice must not linger.
        VexaOptions &= ~kOptionFastRenderer;
        currentConfig.frontOptions &= ~kFront16Bit;
        if (renderer == kFast) VexaOptions |= kOptionFastRenderer;
        if (renderer == kLines16) currentConfig.frontOptions |= kFront16Bit;
        Vexa.cram[0] = kCramRed;
        Vexa.video.reg[kRegMode2] = kMode2DisplayEnable | (tall ? kMode2Tall : 0);
        Vexa.video.reg[kRegMode4] = wide ? 0x81 : 0;
        emu_SetupVideoMode();
    }

    // Whether the display is this colour inside the area, and black everywhere else.
    static testing::AssertionResult shows_only(const ScreenArea& area, uint16_t colour) {
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                // The right and bottom edges are exclusive: an area from 32 to 288 is 256 pixels
                // wide.
                const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                if (pixel(x, y) != (inside ? colour : 0)) {
                    return testing::AssertionFailure() << pixel(x, y) << " at " << x << ", " << y;
                }
            }
        }
        return testing::AssertionSuccess();
    }
};

// A picture of 256 by 224 leaves borders of 32 columns and 8 lines on each side. The fast renderer
// shows 224 lines even when the tall mode is set, so its top stays at 8.
TEST_F(FrameOutput, TheFirstFrameLiesInItsPlaceWithCleanBorders) {
    const struct {
        Renderer renderer;
        bool wide, tall;
        ScreenArea area;
    } cases[] = {
        {kLines8, true, false, {0, 8, 320, 232}},    {kLines8, false, true, {32, 0, 288, 240}},
        {kLines16, false, false, {32, 8, 288, 232}}, {kLines16, true, true, {0, 0, 320, 240}},
        {kFast, true, true, {0, 8, 320, 232}},       {kFast, false, false, {32, 8, 288, 232}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        set_up(c.renderer, c.wide, c.tall);
        VexaRunFrame();
        emu_PresentFrame("", nullptr);
        EXPECT_TRUE(shows_only(c.area, c.renderer == kLines16 ? kRedIn16Bits : kRedIn8Bits));
    }
}

TEST_F(FrameOutput, ANarrowerPictureTakesTheOldOneOffTheScreen) {
    currentConfig.frontOptions &= ~kFrontShowFps;
    set_up(kLines8);
    // The first two frames are 320 pixels wide and the rest 256, so stale red would remain in the
    // outer 32 columns if the borders were not cleared.
    world.on_poll = [] { Vexa.video.reg[kRegMode4] = Vexa.m.frame < 2 ? 0x81 : 0; };
    world.time += 3'000'000;  // past the start notice
    play_for(100);
    EXPECT_TRUE(shows_only({32, 8, 288, 232}, kRedIn8Bits));
}

TEST_F(FrameOutput, ALineOfAPictureThatShrankInMidFrameStaysInTheBuffer) {
    set_up(kLines16);
    VexaLineHook(238, nullptr);
    EXPECT_EQ(VexaLineOutPtr, screen_line16(240));
}

TEST_F(FrameOutput, TextsStandOnADarkBackground) {
    for (const Renderer renderer : {kLines8, kLines16}) {
        set_up(renderer, true, true);
        VexaRunFrame();
        emu_PresentFrame("60/60", "A ");
        EXPECT_TRUE(shows_text("A"));
        EXPECT_TRUE(shows_text("60/60", 260, 232, 320));
        // The two characters cover columns 4 to 19, so this is the last background pixel of the
        // space. In 16 bits the background is the picture at a quarter of its strength: 0xe000
        // becomes 0x3800.
        EXPECT_EQ(pixel(19, 239), renderer == kLines16 ? 0x3800 : 0);
        EXPECT_EQ(pixel(20, 239), pixel(3, 232));
        EXPECT_EQ(pixel(20, 239), pixel(0, 0));
    }
}

TEST_F(FrameOutput, TheRaisedDisplayModeMovesTheTexts) {
    currentConfig.displayMode = kDisplayRaised;
    set_up(kLines8, false);
    play_for(1050);
    EXPECT_EQ(pixel(0, 8), kRedIn8Bits);
    // Both texts move up 8 lines, and the frame rate also moves 64 pixels left, from 260 to 196.
    // That keeps it within a 256-pixel picture that now begins at column 0.
    EXPECT_TRUE(shows_text("NTSC SYSTEM / 60 FPS", 4, 224, 196));
    EXPECT_TRUE(shows_text("60/60", 196, 224, 320));
}

TEST_F(FrameOutput, LongTextsAreClippedAndAnyByteCanBeShown) {
    const std::string text(60, '\xe9');
    for (const Renderer renderer : {kLines8, kLines16}) {
        set_up(renderer);
        // Sixty characters need 480 pixels, so the text must stop at the right edge, halfway
        // through its fortieth character. This copy shows whether anything spilled into the line
        // below the screen.
        const std::vector<uint16_t> below(screen_line16(240), screen_line16(241));
        emu_PresentFrame("", text.c_str());
        EXPECT_TRUE(shows_text(text, 4, 232, 320));
        EXPECT_TRUE(shows_text("", 0, 232, 4));
        EXPECT_TRUE(std::equal(below.begin(), below.end(), screen_line16(240)));
    }
}

TEST_F(FrameOutput, HighlightsAreBrighterAndShadowsDarker) {
    set_up(kLines8);
    Vexa.cram[1] = 0x0c60;  // blue 6, green 3, red 0
    Vexa.video.reg[kRegMode4] |= kMode4ShadowHighlight;
    refresh_palette();
    // Levels of 0, 108 and 216; their halves; and those of 2, 5 and 7.
    EXPECT_EQ(gp2x_palette[0x01], 0u << 11 | 27 << 5 | 27);
    EXPECT_EQ(gp2x_palette[0x41], 0u << 11 | 13 << 5 | 13);
    // A highlight raises each level by 2 and stops at 7: red 0 becomes 2, green 3 becomes 5 and
    // blue 6 becomes 7.
    EXPECT_EQ(gp2x_palette[0x81], 9u << 11 | 45 << 5 | 31);
    EXPECT_EQ(gp2x_palette[0xc1], gp2x_palette[0x41]);
    EXPECT_EQ(gp2x_palette[0xf0], 0xffffu);
}

TEST_F(FrameOutput, ColoursChangedInMidFrameGetBanksOfTheirOwn) {
    set_up(kLines8);
    VexaRenderFlags |= kRenderPaletteTracked;
    VexaLinePalette[0] = 0x00e0;
    VexaLinePalette[127] = 0x0e00;
    refresh_palette();
    EXPECT_EQ(gp2x_palette[0], kRedIn8Bits);
    EXPECT_EQ(gp2x_palette[64], 0x07e0u);
    // The line palette follows the 64 entries of the normal one, so its entry 127 lands at 64 +
    // 127 = 191.
    EXPECT_EQ(gp2x_palette[191], 0x001fu);
}

TEST_F(FrameOutput, TheCdLightsFollowTheDrive) {
    start_disc();
    for (const Renderer renderer : {kLines8, kLines16}) {
        set_up(renderer);
        mcd().s68k_regs[0] = 2;
        emu_PresentFrame("", nullptr);
        EXPECT_TRUE(shows_only({4, 2, 8, 5}, 0x0600));
        mcd().s68k_regs[0] = 1;
        emu_PresentFrame("", nullptr);
        // No frame has been run, so the picture is black. Looking at the whole display also proves
        // that the first light went out.
        EXPECT_TRUE(shows_only({12, 2, 16, 5}, 0xc000));
    }
}

}  // namespace
