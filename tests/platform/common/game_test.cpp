/*
 * Builds the smallest BIOS and disc images that the loader accepts, and the fixture that loads
 * games. Loading goes through romPath and emu_ReloadRom, as the globals hold the state that the
 * constructor resets.
 */
#include "tests/platform/common/game_test.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/loader.h"
#include "platform/common/notice.h"
#include "platform/common/save_files.h"

Bytes bios_file() { return Cartridge(0x20000).text(0x124, "BOOT").file(); }

Bytes disc_file(uint8_t region_code, bool raw_sectors) {
    Bytes disc(4 * (raw_sectors ? 2352 : 2048));
    // A raw sector has 16 bytes ahead of its data, which moves the region byte from 0x20b to
    // 0x21b.
    const size_t boot_sector = raw_sectors ? 16 : 0;
    std::memcpy(&disc[boot_sector], "SegaDiscSystem", 14);
    disc[boot_sector + 0x20b] = region_code;
    return disc;
}

GameTest::GameTest() {
    for (const char* name : {"mds", "srm", "brm", "cfg"}) mkdir(name, 0777);
    emu_ReadConfig(0, 0);
    menuMessage[0] = noticeText[0] = '\0';
    noticeTime = {};
    stateSlot = 0;
}

// The members go after this body, so the game is unloaded while its console and folder still
// exist.
GameTest::~GameTest() { emu_UnloadGame(); }

bool GameTest::load(const std::string& path) {
    copy_text(romPath, path);
    return emu_ReloadRom();
}

void GameTest::start(const Cartridge& cartridge, const std::string& path) {
    write_file(path, cartridge.file());
    // A failed assertion leaves only this function, and the calling test goes on.
    ASSERT_TRUE(load(path)) << menuMessage;
}

void GameTest::start_disc(const std::string& path) {
    write_file("us_scd1_9210.bin", bios_file());
    write_file(path, disc_file());
    ASSERT_TRUE(load(path)) << menuMessage;
}
