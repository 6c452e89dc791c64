/*
 * Runs the emulator program in a child shell under a script of timed key presses, and decodes the
 * PNG and WAV files it leaves behind. play() goes through try_to_play(), which saves the script's
 * text, passes the file's name in an environment variable and lets run_program() collect status
 * and output into an Outcome. Paths are relative, so test and program must share the current
 * directory. Save files and settings stay there between runs, which is how one test can observe
 * several runs in a row.
 */
#include "tests/system/player.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "core/words.h"
#include "platform/common/config.h"

namespace fs = std::filesystem;

namespace {

constexpr char kProgram[] = "vexamond-scripted";

// Nothing can be escaped inside single quotes, so a quote in the word closes the string, adds an
// escaped quote and opens a new one: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Writing past the size limit raises a signal that kills, or fails like a full disk when that is ignored.
const char* disk_setup(Disk disk) {
    switch (disk) {
        // An ignored signal stays ignored across exec, so the trap still holds in the emulated
        // program.
        case Disk::kFull: return "trap '' XFSZ; ulimit -f 1; ";
        // This signal dumps core by default; a core limit of 0 keeps that file out of the test's
        // folder.
        case Disk::kPowerCut: return "ulimit -c 0; ulimit -f 1; ";
        default: return "";
    }
}

}  // namespace

Script& Script::tap(const std::string& key, int times) {
    // Each tap takes 250 virtual milliseconds, so tap(key, 2) adds half a second to a script.
    for (int i = 0; i < times; ++i) hold(key, 120).wait(130);
    return *this;
}

Script& Script::line(const std::string& step) {
    text += step + "\n";
    return *this;
}

std::vector<int16_t> Recording::channel(int index) const {
    std::vector<int16_t> chosen;
    // For stereo, index 1 picks samples 1, 3, 5 and so on. A recording that could not be read has
    // 0 channels, but also no samples, so the loop ends at once.
    for (size_t at = index; at < samples.size(); at += channels) chosen.push_back(samples[at]);
    return chosen;
}

Picture read_picture(const std::string& path) {
    Picture picture;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    Bytes rgb(picture.pixels.size() * 3);
    // The size is checked before the pixels are read, because rgb has room for exactly one screen.
    // On a mismatch the test fails but goes on with a black picture.
    const bool fits = png_image_begin_read_from_file(&image, path.c_str()) &&
                      image.width == Picture::kWidth && image.height == Picture::kHeight &&
                      image.format == PNG_FORMAT_RGB;
    EXPECT_TRUE(fits && png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        << "cannot read " << path;
    png_image_free(&image);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // Keeps the top 5, 6 and 5 bits: a grey of 0x40 in all three bytes becomes 0x4208.
        picture.pixels[i] = (rgb[3 * i] >> 3) << 11 | (rgb[3 * i + 1] >> 2) << 5 | rgb[3 * i + 2] >> 3;
    }
    return picture;
}

Recording read_recording(const std::string& path) {
    constexpr size_t kHeaderBytes = 44;
    const Bytes file = read_file(path);
    Recording recording;
    // The length stored at offset 40 must cover the rest of the file exactly, so a recording that
    // was cut short is refused. Testing the size first keeps that read inside the file.
    if (file.size() < kHeaderBytes || load_le<uint32_t>(&file[40]) != file.size() - kHeaderBytes) {
        ADD_FAILURE() << "cannot read " << path;
        return recording;
    }
    recording.channels = load_le<uint16_t>(&file[22]);
    recording.rate = load_le<int32_t>(&file[24]);
    for (size_t at = kHeaderBytes; at < file.size(); at += 2)
        recording.samples.push_back(load_le<int16_t>(&file[at]));
    return recording;
}

Outcome run_program(const std::string& path, const std::vector<std::string>& arguments,
                    const std::string& shell_prefix) {
    // The prefix may hold whole commands, each with its semicolon, and then variable assignments,
    // which reach the program through timeout.
    std::string command = "exec 2>&1; " + shell_prefix + " timeout -s KILL 300 " VEXA_EMULATOR " " + path;
    for (const std::string& argument : arguments) command += " " + shell_quoted(argument);

    Outcome outcome;
    std::FILE* const pipe = popen(command.c_str(), "r");
    for (int c; (c = std::fgetc(pipe)) != EOF;) outcome.output += static_cast<char>(c);
    const int status = pclose(pipe);
    // A signal shows up as an exit status from the shell or as the shell's own death; both end as
    // the same number, 137 for a kill by timeout.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

Outcome PlayTest::play(const Script& script, const std::vector<std::string>& arguments) {
    Outcome outcome = try_to_play(script, arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    return outcome;
}

Outcome PlayTest::try_to_play(const Script& script, const std::vector<std::string>& arguments, Disk disk) {
    // A test may play several times in one folder, so the link is made just once.
    if (!fs::exists(kProgram)) fs::create_symlink(fs::path(VEXA_BUILD_FOLDER) / kProgram, kProgram);
    write_text("script.txt", script.text);

    // The limits act in the child shell alone, so the script written above may be longer than they
    // allow.
    return run_program(std::string("./") + kProgram, arguments,
                       std::string(disk_setup(disk)) + "VEXA_SCRIPT=script.txt");
}

void PlayTest::copy_from_build(const std::string& name) {
    fs::copy_file(fs::path(VEXA_BUILD_FOLDER) / name, name, fs::copy_options::overwrite_existing);
}

void PlayTest::store_config(const std::string& name) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&currentConfig);
    write_file(name, Bytes(bytes, bytes + sizeof currentConfig));
}

void PlayTest::TearDown() {
    if (!HasFailure()) return;
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const fs::path kept = fs::path(VEXA_BUILD_FOLDER) / "failures" / test.test_suite_name() / test.name();
    // Errors are dropped so that a failed copy cannot throw out of the teardown and hide the
    // test's own failure.
    std::error_code ignored;
    fs::remove_all(kept, ignored);
    fs::create_directories(kept, ignored);
    fs::copy(folder.path(), kept, fs::copy_options::recursive | fs::copy_options::skip_symlinks, ignored);
    std::printf("The files of this test are kept in %s\n", kept.c_str());
}
