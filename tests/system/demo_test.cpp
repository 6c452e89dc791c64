// The demo cartridge on the whole program. Places, colours and notes are those of demo/cartridge/.
#include <algorithm>
#include <cmath>

#include "core/machine.h"
#include "platform/common/config.h"
#include "tests/support/audio.h"
#include "tests/system/player.h"

namespace {

// Waited by scripts from started() before their first key or shot.
constexpr int kStartUpMs = 800;

// The console's three bits of red, green and blue, as octal digits.
using Colour = int;
// For example, 0711 is red 7, green 1, blue 1.
constexpr Colour kRedPaint = 0711;
constexpr Colour kTealPaint = 0055;
constexpr Colour kInk = 0776;

struct Point {
    int x;
    int y;

    bool operator==(const Point&) const = default;
};

// The console's 224 lines of a shot.
class Scene {
public:
    explicit Scene(const std::string& shot) : picture_(read_picture(shot)) {}

    Colour at(int x, int y) const {
        const uint16_t pixel = picture_.at(x, kBorder + y);
        // Keeps the top three bits of each part of a 5-6-5 pixel: 0xf800 becomes 0700. Renderers
        // that differ only in the bits below give the same Colour, so one table of colours serves
        // them all.
        return (pixel >> 13) << 6 | (pixel >> 8 & 7) << 3 | (pixel >> 2 & 7);
    }

    // By its tail, which has the first pixel of its paint. It sways by a line either way.
    Point aeroplane(Colour paint) const {
        for (int y = 0; y < kLines; ++y) {
            for (int x = 0; x < Picture::kWidth; ++x) {
                if (at(x, y) == paint) return {x - 3, y - 3};
            }
        }
        // Marks the test as failed but lets it run on, with the place taken as 0, 0.
        ADD_FAILURE() << "no aeroplane in paint " << std::oct << paint;
        return {};
    }

    // How far a line has moved left since an earlier shot, looked for around a guess.
    int travel_since(const Scene& earlier, int y, int guess) const {
        int best = 0;
        int fewest_misses = Picture::kWidth;
        // Tries 12 pixels to either side of the guess, but never a move to the right. Comparing
        // only the left half of the line keeps x + travel inside the picture as long as travel is
        // at most half its width.
        for (int travel = std::max(0, guess - 12); travel <= guess + 12; ++travel) {
            int misses = 0;
            for (int x = 0; x < Picture::kWidth / 2; ++x) misses += at(x, y) != earlier.at(x + travel, y);
            // On a tie the smaller travel stays, so a line of one colour gives the first travel
            // tried.
            if (misses >= fewest_misses) continue;
            fewest_misses = misses;
            best = travel;
        }
        return best;
    }

    // The rows of a character in the status bar, one after the other.
    std::string status_glyph(int column) const {
        // Makes 49 characters, seven rows of seven, in the same layout as kZero, kOne and kTwo.
        std::string rows;
        for (int y = 208; y < 215; ++y) {
            for (int x = 0; x < 7; ++x) rows += at(column * 8 + x, y) == kInk ? '#' : '.';
        }
        return rows;
    }

private:
    static constexpr int kBorder = 8;
    static constexpr int kLines = 224;

    Picture picture_;
};

// Moves one pixel a frame, and faster while B is held.
constexpr int kShoreLine = 186;
constexpr int kStartsColumn = 10;
constexpr int kGemsColumn = 38;
constexpr char kZero[] = ".####..##..##.##..##.##..##.##..##.##..##..####..";
constexpr char kOne[] = "..##....###.....##.....##.....##.....##....####..";
constexpr char kTwo[] = ".####..##..##.....##...###...##....##.....######.";

class Demo : public PlayTest {
protected:
    Demo() {
        copy_from_build("demo.bin");
        // Every test starts from the defaults and changes currentConfig from there.
        emu_SetDefaultConfig();
    }

    void play_demo(const Script& script) {
        // The settings travel to the emulator in this file, so changes to currentConfig must be
        // made before this call.
        store_config("vexaconfig.bin");
        play(script, {"demo.bin"});
    }

    static Script started() { return Script().wait(kStartUpMs); }
};

struct Renderer {
    const char* name;
    bool fast;
    bool deep;
};

class DemoPicture : public Demo, public testing::WithParamInterface<Renderer> {
protected:
    DemoPicture() {
        // The Demo constructor has already run and set the defaults; set any earlier, these bits
        // would be lost.
        if (GetParam().fast) currentConfig.coreOptions |= kOptionFastRenderer;
        if (GetParam().deep) currentConfig.frontOptions |= kFront16Bit;
    }
};

TEST_P(DemoPicture, ShowsEveryLayerWithinASecond) {
    const struct {
        const char* what;
        Point place;
        Colour colour;
    } pixels[] = {
        {"night sky", {160, 0}, 0002},           {"sun", {160, 100}, 0776},
        {"top of the E", {63, 16}, 0777},        {"middle of the E", {63, 32}, 0762},
        {"bottom of the E", {63, 47}, 0734},     {"side of the E", {63, 50}, 0402},
        {"foot of the E", {63, 51}, 0001},       {"diamond's left facet", {196, 28}, 0147},
        {"diamond's middle", {211, 30}, 0267},   {"diamond's right facet", {226, 28}, 0126},
        {"aeroplane", {74, 102}, kRedPaint},     {"shore", {10, 199}, 0001},
        {"status bar's edge", {100, 200}, 0324}, {"status bar", {100, 204}, 0102},
    };
    for (const int region : {kRegionUsa, kRegionEurope}) {
        SCOPED_TRACE(region);
        // Must come before play_demo, which writes the region out. Each pass then overwrites the
        // shot of the one before.
        currentConfig.regionOverride = region;
        play_demo(started().shot("first.png"));
        const Scene scene("first.png");
        for (const auto& pixel : pixels) {
            EXPECT_EQ(scene.at(pixel.place.x, pixel.place.y), pixel.colour) << pixel.what;
        }
    }
}

TEST_P(DemoPicture, ScrollsNearerLinesFaster) {
    // 128 frames at 60 a second, about 2133 ms.
    play_demo(started().shot("before.png").wait(128 * 1000 / 60).shot("after.png"));
    // Line n of the sea, which begins at 128, goes 16 + n pixels in 128 frames. The fast renderer moves
    // each row of tiles as its first line.
    const bool fast = GetParam().fast;
    const struct {
        int line;
        int travel;
    } lines[] = {
        {30, 0},  // the logo
        {120, 16}, {134, fast ? 16 : 22}, {150, fast ? 32 : 38}, {kShoreLine, 128},
    };
    const Scene before("before.png");
    const Scene after("after.png");
    for (const auto& [line, travel] : lines) {
        EXPECT_NEAR(after.travel_since(before, line, travel), travel, 1) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, DemoPicture,
                         testing::Values(Renderer{"Line8", false, false}, Renderer{"Line16", false, true},
                                         Renderer{"Fast", true, false}),
                         [](const auto& test) { return test.param.name; });

TEST_F(Demo, FliesTwoPixelsInEachOfSixtyOrFiftyFramesASecond) {
    for (const auto& [region, rate] : {std::pair{kRegionUsa, 60}, {kRegionEurope, 50}}) {
        SCOPED_TRACE(rate);
        currentConfig.regionOverride = region;
        // With as many sparks in the air as there can be.
        play_demo(
            started().down("B").down("RIGHT").tap("Y", 4).up("RIGHT").up("B").wait(600).shot("far.png"));
        // RIGHT is down for as long as the four taps of Y take, one second by this sum. From 56
        // the aeroplane gets to 176 at 60 frames and to 156 at 50.
        EXPECT_NEAR(Scene("far.png").aeroplane(kRedPaint).x, 56 + 2 * rate, 2);
    }
}

TEST_F(Demo, FollowsThePad) {
    Script script = started().hold("UP", 500).wait(50).shot("up.png");
    script.hold("LEFT", 250).hold("DOWN", 250).tap("A").shot("repainted.png");
    script.hold("B", 500).wait(50).shot("hurried.png").tap("Y").shot("fireworks.png");
    play_demo(script);

    const Point up = Scene("up.png").aeroplane(kRedPaint);
    EXPECT_EQ(up.x, 56);
    // Half a second is 30 frames of two pixels, so 60 lines up from 92. The tolerance leaves room
    // for the sway.
    EXPECT_NEAR(up.y, 92 - 60, 3);

    const Scene repainted("repainted.png");
    const Point back = repainted.aeroplane(kTealPaint);
    // A quarter of a second is 15 frames, so 30 pixels. DOWN takes back half of the climb, and A
    // has changed the paint to look for.
    EXPECT_NEAR(back.x, 56 - 30, 2);
    EXPECT_NEAR(back.y, 92 - 30, 3);

    const Scene hurried("hurried.png");
    // 30 frames at four pixels with B held, then 50 ms, or three frames, at one pixel: 123, which
    // is also the guess.
    EXPECT_NEAR(hurried.travel_since(repainted, kShoreLine, 123), 30 * 4 + 3, 4);

    // A quarter of a second on, the spark that was thrown forwards is some 30 pixels ahead.
    const auto sparkles_ahead = [&](const Scene& scene) {
        constexpr Colour kSparkYellow = 0773;
        for (int y = back.y + 4; y < back.y + 18; ++y) {
            for (int x = back.x + 34; x < back.x + 54; ++x) {
                if (scene.at(x, y) == kSparkYellow) return true;
            }
        }
        return false;
    };
    // The same patch without fireworks, to show that the yellow comes from Y.
    EXPECT_FALSE(sparkles_ahead(hurried));
    EXPECT_TRUE(sparkles_ahead(Scene("fireworks.png")));
}

TEST_F(Demo, CountsItsStartsInSaveRam) {
    // The second run finds the save RAM of the first, so the two must stay in this order.
    for (const char* digit : {kOne, kTwo}) {
        play_demo(started().shot("started.png"));
        EXPECT_EQ(Scene("started.png").status_glyph(kStartsColumn), digit);
    }
}

TEST_F(Demo, AStateBringsThePictureBackInALaterRun) {
    // Paint, place and gems are all changed before L saves the state, so a fresh start cannot pass
    // for the loaded one.
    play_demo(started().tap("A").hold("RIGHT", 500).wait(2000).hold("L", 50).wait(100).shot("saved.png"));
    play_demo(started().shot("fresh.png").hold("R", 50).wait(100).shot("loaded.png"));
    const Scene saved("saved.png");
    const Scene loaded("loaded.png");
    EXPECT_EQ(Scene("fresh.png").status_glyph(kStartsColumn), kTwo);
    EXPECT_EQ(loaded.status_glyph(kStartsColumn), kOne);
    EXPECT_NE(saved.status_glyph(kGemsColumn), kZero);
    EXPECT_EQ(loaded.status_glyph(kGemsColumn), saved.status_glyph(kGemsColumn));
    // Only x is compared, as the aeroplane sways up and down.
    EXPECT_EQ(loaded.aeroplane(kTealPaint).x, saved.aeroplane(kTealPaint).x);
    // Either shot may be a frame ahead of the other, and travel_since sees only moves to the left.
    // It is asked both ways and the smaller answer counts.
    EXPECT_LE(std::min(loaded.travel_since(saved, kShoreLine, 0), saved.travel_since(loaded, kShoreLine, 0)),
              1);
}

struct Note {
    int row;        // from the first sound on
    int semitones;  // from the A of 440 Hz
};

class DemoSound : public Demo {
protected:
    // Looks for each note between two pitches, early in its first row.
    void expect_notes(const std::vector<Note>& notes, double lowest, double highest, double tolerance) {
        play_demo(Script().audio("tune.wav").wait(3500));
        const Recording recording = read_recording("tune.wav");
        const Samples left = recording.channel(0);
        // Rows are counted from the first sample louder than 500, whatever silence comes before.
        // In a silent recording this is the end, and the length check below stops the search for
        // notes.
        const size_t first_sound =
            std::ranges::find_if(left, [](int sample) { return std::abs(sample) > 500; }) - left.begin();
        const bool pal = currentConfig.regionOverride == kRegionEurope;
        // A row lasts six frames at 50 a second or seven at 60. At 44100 samples a second that is
        // 5292 or 5145 samples.
        const size_t row_samples = pal ? recording.rate * 6 / 50 : recording.rate * 7 / 60;
        // The chips' clocks are slower there.
        const double concert_pitch = pal ? 440.0 * 3546894 / 3579540 : 440;

        for (const Note& note : notes) {
            // Listening starts an eighth into the row and lasts three quarters of it, which keeps
            // clear of the notes on both sides.
            const size_t start = first_sound + note.row * row_samples + row_samples / 8;
            ASSERT_LE(start + row_samples, left.size());
            // Twelve semitones double the pitch, so 3 above 440 Hz is about 523 Hz. In Europe the
            // same note starts from about 436 Hz.
            const double expected = concert_pitch * std::exp2(note.semitones / 12.0);
            EXPECT_NEAR(loudest_pitch({&left[start], row_samples * 3 / 4}, recording.rate, lowest, highest),
                        expected, expected * tolerance)
                << "row " << note.row;
        }
        // Stays below the 16-bit limit of 32767, so the mix is not clipped.
        EXPECT_LT(peak_of(left), 30000);
    }
};

TEST_F(DemoSound, TheMelodyIsOnFmInBothRegions) {
    // With the PSG off, the pitches found cannot be its own.
    currentConfig.coreOptions &= ~kOptionPsg;
    for (const int region : {kRegionUsa, kRegionEurope}) {
        SCOPED_TRACE(region);
        currentConfig.regionOverride = region;
        // The notes lie between 440 and 659 Hz. A tolerance of 0.6 percent is less than the 0.9
        // percent between the two regions' clocks, so a wrong clock fails too.
        expect_notes({{5, 7}, {11, 3}, {13, 0}, {17, 3}, {19, 7}, {21, 5}}, 400, 800, 0.006);
    }
}

TEST_F(DemoSound, TheArpeggioIsOnThePsg) {
    currentConfig.coreOptions &= ~kOptionFm;
    // From about 349 to 1047 Hz, which needs a wider range than the melody.
    expect_notes({{0, -4}, {2, 3}, {4, 8}, {6, 12}, {8, 15}, {16, -2}}, 300, 1200, 0.006);
}

// The interrupt takes a few samples' time from each frame.
TEST_F(DemoSound, TheTomsAreOnTheDac) {
    // FM stays on, because the DAC is part of the FM chip.
    currentConfig.coreOptions &= ~kOptionPsg;
    expect_notes({{0, -12}, {2, -17}}, 100, 400, 0.025);
}

}  // namespace
