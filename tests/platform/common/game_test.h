// A front-end with its default settings in an empty folder, ready to load games.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/cartridge.h"
#include "tests/support/console.h"
#include "tests/support/files.h"

// The least that passes for a Sega CD's BIOS, and for a disc with this region byte.
Bytes bios_file();
Bytes disc_file(uint8_t region_code = 0, bool raw_sectors = false);

class GameTest : public testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    static bool load(const std::string& path);
    // Both write the files first, and fail the test when the load fails.
    static void start(const Cartridge& cartridge, const std::string& path = "Game.bin");
    static void start_disc(const std::string& path = "Disc.iso");

    ScratchFolder folder;
    Console console;
};
