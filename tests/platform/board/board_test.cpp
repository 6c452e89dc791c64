/*
 * Checks a scripted run's pieces: the step parser, the clock that stands in for real time, the key
 * filter and the sound recorder. The clock and the key tests count in microseconds. The recorder
 * is checked through the bytes of the file it leaves in a scratch folder.
 */
#include <gtest/gtest.h>

#include "core/words.h"
#include "platform/board/capture.h"
#include "platform/board/script.h"
#include "platform/board/slow_key.h"
#include "tests/support/files.h"

namespace front {
namespace {

TEST(Script, UnderstandsItsFiveVerbs) {
    EXPECT_EQ(parse_step("wait 250")->milliseconds, 250u);
    EXPECT_EQ(parse_step("  down\tSELECT \r")->button, kSelect);
    EXPECT_EQ(parse_step("up UP")->kind, Step::kRelease);
    EXPECT_EQ(parse_step("shot my picture.png")->file, "my picture.png");
    EXPECT_EQ(parse_step("audio a.wav")->kind, Step::kAudio);
    EXPECT_EQ(parse_step(" ")->kind, Step::kNothing);
}

TEST(Script, RefusesAnythingElse) {
    for (const char* line :
         {"wait", "wait -5", "wait 5ms", "wait 99999999999", "down C", "down A B", "shot", "jump A"}) {
        EXPECT_FALSE(parse_step(line)) << line;
    }
}

TEST(ScriptedClock, MovesOnlyWhenTheProgramLooksSleepsFlipsOrOverfillsTheSoundDevice) {
    // Each look at the clock moves it by one, so the closing look accounts for the 1 taken off.
    const auto time_taken = [](auto action) {
        const int64_t before = now();
        action();
        return now() - before - 1;
    };
    // 800 mono samples of two bytes fill the 1600 byte buffer exactly and last 100'000
    // microseconds. The first write fits at once, and the second has to wait for room.
    const SoundFormat format = {.rate = 8000, .channels = 1, .buffer_bytes = 1600};
    const std::vector<int16_t> tenth_of_a_second(800);
    const auto write = [&] { play(format, tenth_of_a_second); };

    EXPECT_EQ(time_taken([] {}), 0);
    EXPECT_EQ(time_taken([] { sleep(250); }), 250);
    EXPECT_EQ(time_taken(show_frame), 1000);
    EXPECT_EQ(time_taken(write), 0);
    EXPECT_EQ(time_taken(write), 100'000 - 2);  // less the two looks at the clock since the first write
}

TEST(SlowKey, TapsBetweenTwoPollsAreEachSeen) {
    SlowKey key;
    // The repeated true is no change, which leaves down, up, down, up. Each poll shows one of
    // them, and a second read 10 microseconds later must not use up the next.
    for (const bool down : {true, true, false, true, false}) key.set(down);
    std::string seen;
    for (int poll = 1; poll <= 5; ++poll) {
        // The menus read twice in a row when they notice a change.
        for (const int delay : {0, 10}) seen += key.read(poll * 50'000 + delay) ? 'D' : '-';
    }
    EXPECT_EQ(seen, "DD--DD----");
}

TEST(SlowKey, EndsInTheKeysRealStateAfterManyTaps) {
    SlowKey key;
    for (int change = 1; change <= 41; ++change) key.set(change % 2 == 1);
    // At one change per poll, 900'000 would show change 17, down, and 950'000 change 18, up. Two
    // downs in a row need a backlog that was cut short.
    for (int poll = 1; poll <= 16; ++poll) key.read(poll * 50'000);
    EXPECT_TRUE(key.read(900'000));
    EXPECT_TRUE(key.read(950'000));
}

TEST(WavFile, KeepsItsFirstFormatWhenTheDeviceChanges) {
    const ScratchFolder folder;
    const int16_t stereo[] = {1, -1};
    const int16_t mono[] = {7};
    WavFile wav;
    ASSERT_TRUE(wav.open("sound.wav"));
    wav.append({.rate = 22050, .channels = 2}, stereo);
    // Half the rate and half the channels turn one sample into 2 * 2 samples, or 8 bytes. With the
    // 4 bytes of the stereo frame that makes 12.
    wav.append({.rate = 11025, .channels = 1}, mono);
    ASSERT_TRUE(wav.close());

    const Bytes file = read_file("sound.wav");
    ASSERT_EQ(file.size(), 44u + 12);
    EXPECT_EQ(load_le<uint32_t>(&file[4]), file.size() - 8);
    EXPECT_EQ(load_le<uint32_t>(&file[24]), 22050u);
    EXPECT_EQ(Bytes(file.begin() + 40, file.end()),
              Bytes({12, 0, 0, 0, 1, 0, 255, 255, 7, 0, 7, 0, 7, 0, 7, 0}));
}

}  // namespace
}  // namespace front
