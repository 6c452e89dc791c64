// Plays the whole program on the scripted board, and reads back what a player would have seen and heard.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/files.h"

// Keys are A, B, X, Y, L, R, START, SELECT, UP, DOWN, LEFT and RIGHT; times are virtual.
class Script {
public:
    Script& wait(int milliseconds) { return line("wait " + std::to_string(milliseconds)); }
    Script& down(const std::string& key) { return line("down " + key); }
    Script& up(const std::string& key) { return line("up " + key); }
    Script& hold(const std::string& key, int milliseconds) { return down(key).wait(milliseconds).up(key); }
    // Long enough for a menu to see the key go down and up, too short for it to repeat.
    Script& tap(const std::string& key, int times = 1);
    Script& shot(const std::string& file) { return line("shot " + file); }
    Script& audio(const std::string& file) { return line("audio " + file); }
    Script& line(const std::string& step);

    std::string text;
};

struct Picture {
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    uint16_t at(int x, int y) const { return pixels[y * kWidth + x]; }
    bool operator==(const Picture&) const = default;

    std::vector<uint16_t> pixels = std::vector<uint16_t>(kWidth * kHeight);  // RGB565
};

struct Recording {
    std::vector<int16_t> channel(int index) const;

    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Both fail the test when the file cannot be read.
Picture read_picture(const std::string& path);
Recording read_recording(const std::string& path);

// Trouble on the disk, which strikes when any file, a shot too, grows past its first 512 bytes.
enum class Disk { kSound, kFull, kPowerCut };

struct Outcome {
    bool printed(const std::string& text) const { return output.find(text) != std::string::npos; }

    int status = 0;      // 128 and more for a death by signal
    std::string output;  // standard output and error
};

// Runs a program that was built for the preset's processor.
Outcome run_program(const std::string& path, const std::vector<std::string>& arguments,
                    const std::string& shell_prefix = "");

// Each test has a folder of its own, which is both the current directory and the program's. When the test
// fails, the folder is kept under failures/ in the build folder.
class PlayTest : public testing::Test {
protected:
    // Fails the test unless the program ends with status 0.
    Outcome play(const Script& script, const std::vector<std::string>& arguments = {});
    Outcome try_to_play(const Script& script, const std::vector<std::string>& arguments,
                        Disk disk = Disk::kSound);

    // Copies a file of the build folder, such as a demo, into the test's.
    void copy_from_build(const std::string& name);

    // Writes currentConfig, for the next run to read.
    static void store_config(const std::string& name);

    void TearDown() override;

    ScratchFolder folder;
};
