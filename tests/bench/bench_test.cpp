// The benchmark program, and that its workload keeps every chip at work.
#include "tests/system/player.h"

namespace {

struct Checksums {
    std::string picture;
    std::string sound;

    bool operator==(const Checksums&) const = default;
};

class Bench : public PlayTest {
protected:
    Bench() {
        copy_from_build("vexamond-bench");
        copy_from_build("busy.bin");
    }

    static Outcome run(const std::vector<std::string>& arguments) {
        return run_program("./vexamond-bench", arguments);
    }

    // Fails the test, with the program's output, if the run does not end with 0. Each checksum is
    // the eight characters right after its label, which is why the labels passed to after() end in
    // a space.
    static Checksums checksums(const std::vector<std::string>& arguments) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_TRUE(outcome.printed("frames a second"));
        const auto after = [&](const std::string& label) {
            return outcome.output.substr(outcome.output.find(label) + label.size(), 8);
        };
        return {after("picture "), after("sound ")};
    }
};

TEST_F(Bench, ChecksumsRepeatAndFollowPictureAndSound) {
    const Checksums plain = checksums({"busy.bin", "60"});
    // Naming 0xe0f must give what no options give, so the cases below can take single bits away
    // from it. The options also come before the image here, and the number has its 0x.
    EXPECT_EQ(checksums({"--options", "0xe0f", "busy.bin", "60"}), plain);

    // Each case departs from the plain run in one thing. Taking bit 0, 1 or 2 from e0f must change
    // the sound and leave the picture alone.
    const struct {
        std::vector<std::string> arguments;
        bool same_picture;
        bool same_sound;
    } cases[] = {
        {{"busy.bin", "61"}, false, false},
        {{"busy.bin", "60", "--skip"}, false, true},
        {{"busy.bin", "60", "--options", "e0e"}, true, false},  // no FM
        {{"busy.bin", "60", "--options", "e0d"}, true, false},  // no PSG
        {{"busy.bin", "60", "--options", "e0b"}, true, false},  // no Z80
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Checksums other = checksums(c.arguments);
        EXPECT_EQ(other.picture == plain.picture, c.same_picture);
        EXPECT_EQ(other.sound == plain.sound, c.same_sound);
    }
    // With bit 4 set as well, --skip must still change the picture.
    EXPECT_NE(checksums({"busy.bin", "60", "--options", "e1f"}).picture,
              checksums({"busy.bin", "60", "--options", "e1f", "--skip"}).picture);
}

TEST_F(Bench, SaysWhatIsWrongWithArgumentsAndImages) {
    write_text("letter.txt", std::string(1024, 'x'));
    // The 14 characters and 2034 spaces make 2048 bytes, one data sector of a disc.
    write_text("disc.iso", "SEGADISCSYSTEM" + std::string(2034, ' '));
    // A bad command line ends with 2, a file that cannot be used with 1. The o in 6o is a letter,
    // so a leading digit is not enough. In the last case --bios makes busy.bin count as a disc.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"busy.bin"}, 2, "usage:"},
        {{"busy.bin", "0"}, 2, "FRAMES must be"},
        {{"busy.bin", "6o"}, 2, "FRAMES must be"},
        {{"busy.bin", "1", "--options", "fast"}, 2, "hexadecimal"},
        {{"busy.bin", "1", "--bios"}, 2, "--bios needs a value"},
        {{"busy.bin", "1", "--quick"}, 2, "unknown option --quick"},
        {{"absent.bin", "1"}, 1, "absent.bin cannot be opened"},
        {{"letter.txt", "1"}, 1, "letter.txt is not a ROM"},
        {{"disc.iso", "1"}, 1, "needs --bios"},
        {{"disc.iso", "1", "--bios", "absent.bin"}, 1, "absent.bin cannot be opened"},
        {{"busy.bin", "1", "--bios", "busy.bin"}, 1, "busy.bin cannot be read as a disc"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.message;
        EXPECT_TRUE(outcome.printed(c.message)) << outcome.output;
    }
}

}  // namespace
