/*
 * Loads movies built by MovieFile together with a small cartridge. The playing tests set the frame
 * number by hand and let emu_MovieFrame turn that frame's three bytes into the state of two pads.
 * The header test reads the machine settings and the notice that loading leaves behind.
 */
#include "platform/common/movie.h"

#include "platform/common/engine.h"
#include "platform/common/notice.h"
#include "tests/platform/common/game_test.h"
#include "tests/platform/common/movie_file.h"

namespace {

class Movies : public GameTest {
protected:
    // The movie's name has to lead the loader to the cartridge stored as "Game". A failed
    // assertion leaves only this function, and the calling test goes on.
    static void play(const MovieFile& movie) {
        write_file("Game", Cartridge().file());
        write_file("Game.bin.GMV", movie.bytes());
        ASSERT_TRUE(load("Game.bin.GMV")) << menuMessage;
    }
};

TEST_F(Movies, EachRecordedBitIsOneButtonOfOnePad) {
    const uint32_t first[24] = {1, 2, 4, 8, 0x40, 0x10, 0x20,  0x80,  0,     0,
                                0, 0, 0, 0, 0,    0,    0x400, 0x200, 0x100, 0x800};
    const uint32_t second[24] = {0,    0,    0,    0,    0, 0, 0, 0, 1,     2,     4,     8,
                                 0x40, 0x10, 0x20, 0x80, 0, 0, 0, 0, 0x400, 0x200, 0x100, 0x800};
    MovieFile movie = {.records = Bytes(24 * 3, 0xff)};
    // A cleared bit is a pressed button. Frame 10 has bit 2 of its second byte cleared, which
    // makes it 0xfb, and gives the value 4 on the second pad.
    for (int bit = 0; bit < 24; ++bit) movie.records[3 * bit + bit / 8] ^= 1 << bit % 8;
    play(movie);
    for (int frame = 0; frame < 24; ++frame) {
        Vexa.m.frame = frame;
        emu_MovieFrame();
        EXPECT_EQ(VexaPadState[0], first[frame]) << frame;
        EXPECT_EQ(VexaPadState[1], second[frame]) << frame;
    }
}

TEST_F(Movies, EndsAtTheFirstFrameWithoutAWholeRecord) {
    // A savestate can bring any frame number, also one whose offset wraps round.
    for (const uint32_t frame : {1u, 0x55555556u}) {
        play({.records = {0, 0, 0, 0, 0}});
        // The movie's zero bytes would press other buttons too, so an unchanged pad shows that the
        // broken record was not used.
        VexaPadState[0] = kPadB;
        // Frame 1 needs bytes 3 to 5, and there are only five. 0x55555556 * 3 is 2 in 32 bits, and
        // bytes 2 to 4 do exist, so a check of the wrapped offset would let the frame pass.
        Vexa.m.frame = frame;
        emu_MovieFrame();
        EXPECT_FALSE(movie_playing());
        EXPECT_STREQ(noticeText, "END OF MOVIE.");
        EXPECT_EQ(VexaPadState[0], kPadB);
    }
}

TEST_F(Movies, TheHeaderSetsTheMachineUp) {
    // The PAL bit is ignored in version '9'. Controller '6' adds 0x20 to the options, which the
    // next load has to take away again.
    const struct {
        MovieFile movie;
        bool pal;
        uint32_t options;
    } cases[] = {
        {{.version = 'A', .controller = '6', .pal = true}, true, 0x10e6f},
        {{.version = '9', .controller = '3', .pal = true}, false, 0x10e4f},
        {{.version = 'B', .controller = '3', .pal = false}, false, 0x10e4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movie.version);
        play(c.movie);
        EXPECT_EQ(Vexa.m.pal, c.pal);
        EXPECT_EQ(VexaOptions, c.options);
    }
    // The description fills its field of 40 bytes without a terminator, and the notice shows 30 of
    // them.
    play({.description = std::string(40, 'd')});
    EXPECT_EQ(noticeText, "MOVIE: " + std::string(30, 'd'));
}

}  // namespace
