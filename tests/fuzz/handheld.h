// The program on a simulated handheld, started anew for each input.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tests/support/cartridge.h"
#include "tests/support/files.h"

// Switched on in an empty folder, with the default settings and no game.
class Handheld {
public:
    Handheld();
    Handheld(const Handheld&) = delete;
    ~Handheld();

private:
    ScratchFolder folder_;
    std::vector<uint32_t> fast_frame_;
};

// From now on, each reading of the buttons takes the next of these sets of front::Button. The program is
// asked to quit when they have run out.
void press_keys(std::span<const uint16_t> keys);

bool load_game(const std::string& path);

// A path to the file that leaves no room for the names of audio tracks, two thousand of which would be
// tried for each input.
std::string without_audio_tracks(const char* name);

// Under the name that each region looks for.
void write_bios(const Cartridge& bios);

// A disc that the loader recognises, with sectors of 2,048 bytes or raw ones.
Bytes disc_file(int sectors, bool raw);
