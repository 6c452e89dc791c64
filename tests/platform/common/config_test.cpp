/*
 * Checks how settings travel between the file, currentConfig and the core's own variables.
 * Expected files are built byte by byte from offsets, so these tests pin down the stored layout as
 * well as the values. In emu_ReadConfig and emu_WriteConfig the first argument chooses the game's
 * file over the global one. The second argument of emu_ReadConfig keeps the settings in memory
 * where the file has nothing to say, instead of starting from the defaults.
 */
#include "platform/common/config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/cd/read_ahead.h"
#include "core/machine.h"
#include "core/sound/sound.h"
#include "core/words.h"
#include "platform/common/engine.h"
#include "tests/platform/common/full_disk.h"
#include "tests/support/files.h"

namespace {

// Offsets in the file.
constexpr size_t kFront = 0x200, kCore = 0x204, kRate = 0x208, kRegion = 0x20c, kFrameskip = 0x210;
// The key actions are 32 values of four bytes, 0x218 up to 0x298, where the volume follows.
constexpr size_t kClock = 0x214, kKeys = 0x218, kVolume = 0x298, kGamma = 0x29c, kOrder = 0x4a0,
                 kReadAhead = 0x4a4;

// Fields that are not listed, such as the path and the region, are zero by default. A changed
// default or a moved field has to be changed here too.
Bytes default_file() {
    const std::pair<size_t, int32_t> fields[] = {
        {kFront, 0x61f},
        {kCore, 0xe0f},
        {kRate, 22050},
        {kFrameskip, -1},
        {kClock, 336},
        {kVolume, 50},
        {kGamma, 100},
        {kOrder, 0x184},
        {kReadAhead, 64},
        {kKeys + 4 * 0, 0x20},
        {kKeys + 4 * 1, 0x10},
        {kKeys + 4 * 2, 0x40},
        {kKeys + 4 * 5, 0x4},
        {kKeys + 4 * 6, 0x1},
        {kKeys + 4 * 14, 1 << 27},
        {kKeys + 4 * 15, 1 << 28},
        {kKeys + 4 * 16, 0x80},
        {kKeys + 4 * 18, 0x8},
        {kKeys + 4 * 19, 1 << 26},
        {kKeys + 4 * 22, 1 << 30},
        {kKeys + 4 * 23, 1 << 29},
        {kKeys + 4 * 27, 0x2},
    };
    Bytes file(1208);
    for (const auto& [offset, value] : fields) store_le(&file[offset], value);
    return file;
}

Bytes file_with(size_t offset, int32_t value) {
    Bytes file = default_file();
    store_le(&file[offset], value);
    return file;
}

// Works because currentConfig has the same layout in memory as the file, so one offset serves for
// both.
int32_t setting_at(size_t offset) {
    return load_le<int32_t>(reinterpret_cast<char*>(&currentConfig) + offset);
}

class Config : public testing::Test {
protected:
    // The settings are globals and outlive a test, so each test starts by resetting them. The
    // folder is a member and exists before this body runs, so the read finds no file and yields
    // the defaults.
    Config() {
        config_file_path = "vexaconfig.bin";
        configProfile = configProfileLoaded = 0;
        copy_text(romPath, "/roms/Game.bin");
        emu_ReadConfig(0, 0);
    }
    ~Config() override {
        config_file_path = "vexaconfig.bin";
        configProfile = 0;
    }

    ScratchFolder folder;
};

TEST_F(Config, WritesTheDefaultsWhenThereWasNoFile) {
    EXPECT_EQ(emu_ReadConfig(0, 0), 0);
    EXPECT_EQ(emu_WriteConfig(0), 1);
    EXPECT_EQ(read_file("vexaconfig.bin"), default_file());
}

TEST_F(Config, SharesFiveSettingsWithTheCore) {
    const struct {
        size_t offset;
        int32_t* live;
        int32_t read, changed;
    } cases[] = {
        {kCore, reinterpret_cast<int32_t*>(&VexaOptions), 0x1f, 0x10047},
        {kRate, &VexaSampleRate, 8000, 44100},
        {kRegion, &VexaRegionForce, 8, 1},
        {kOrder, &VexaRegionPreference, 0x841, 0x418},
        {kReadAhead, &VexaCdReadAheadSectors, 0, 8192},
    };
    // The value has to arrive in the core's variable on reading, and be taken from there on
    // writing. Each round starts from a full file, which undoes the change of the round before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        write_file("vexaconfig.bin", file_with(c.offset, c.read));
        EXPECT_EQ(emu_ReadConfig(0, 0), 1);
        EXPECT_EQ(*c.live, c.read);
        *c.live = c.changed;
        emu_WriteConfig(0);
        EXPECT_EQ(read_file("vexaconfig.bin"), file_with(c.offset, c.changed));
    }
}

TEST_F(Config, CorrectsValuesOutOfRange) {
    const struct {
        size_t offset;
        // The limits themselves are kept and the next value beyond is replaced, as with 4096 and
        // 4097. A bad clock becomes 200, not the default of 336. Clearing key 22 alone is allowed.
        int32_t stored, used;
    } cases[] = {
        {kClock, 9, 200},      {kClock, 4096, 4096},   {kClock, 4097, 200},  {kGamma, 9, 100},
        {kGamma, 300, 300},    {kGamma, 301, 100},     {kVolume, -1, 50},    {kVolume, 99, 99},
        {kVolume, 100, 50},    {kFrameskip, -2, -1},   {kFrameskip, 16, 16}, {kFrameskip, 17, -1},
        {kReadAhead, -1, 64},  {kReadAhead, 8193, 64}, {kRate, 0, 22050},    {kRate, 32000, 32000},
        {kRate, 48000, 22050}, {kKeys + 4 * 22, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " holds " << c.stored);
        write_file("vexaconfig.bin", file_with(c.offset, c.stored));
        emu_ReadConfig(0, 0);
        EXPECT_EQ(setting_at(c.offset), c.used);
        EXPECT_EQ(VexaSampleRate, currentConfig.soundRate);
        EXPECT_EQ(VexaCdReadAheadSectors, currentConfig.cdReadAhead);
    }
}

TEST_F(Config, TerminatesTheLastPathAndRestoresTheVolumeKeys) {
    Bytes file(1300);
    // The path field has 512 bytes, so the x's fill it without a terminator and run four bytes
    // into the next field. The last byte of the path must become zero, which leaves 511. The
    // file's bytes past 1208 have no place in the settings.
    std::fill_n(file.begin(), 516, 'x');
    write_file("vexaconfig.bin", file);
    emu_ReadConfig(0, 0);
    EXPECT_EQ(std::strlen(currentConfig.lastRomPath), 511u);
    // Here both volume keys are zero in the file, unlike the case above that clears just one, and
    // both come back.
    EXPECT_EQ(currentConfig.keyActions[22], kActionVolumeDown);
    EXPECT_EQ(currentConfig.keyActions[23], kActionVolumeUp);
}

TEST_F(Config, AShortFileReplacesOnlyItsLength) {
    copy_text(currentConfig.lastRomPath, "/roms/Game.bin");
    currentConfig.volume = 7;
    // Four bytes without a terminator replace "/rom" and leave "s/Game.bin" standing behind them.
    write_text("vexaconfig.bin", "/mmc");
    EXPECT_EQ(emu_ReadConfig(0, 1), 1);
    EXPECT_STREQ(currentConfig.lastRomPath, "/mmcs/Game.bin");
    EXPECT_EQ(currentConfig.volume, 7);
    write_text("vexaconfig.bin", "");
    // An empty file counts as no file.
    EXPECT_EQ(emu_ReadConfig(0, 1), 0);
}

TEST_F(Config, NamesProfilesAndGameFiles) {
    const struct {
        const char* global;
        int profile, game;
        const char* name;
    } cases[] = {
        {"my.cfg", 0, 0, "my.cfg"},         {"my.cfg", 2, 0, "my.2.vbcfg"},
        {"noext", 2, 0, "noext.2.vbcfg"},   {"./cfg/my", 3, 0, "cfg/my.3.vbcfg"},
        {"my.cfg", 0, 1, "cfg/Game.vbcfg"}, {"my.cfg", 9, 1, "cfg/Game.9.vbcfg"},
    };
    // Makes the cfg folder, which three of the names below need.
    write_text("cfg/folder", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config_file_path = c.global;
        configProfile = c.profile;
        // Nothing may be found before the write, so that the read after it proves both use the
        // same name.
        EXPECT_EQ(emu_ReadConfig(c.game, 1), 0);
        EXPECT_EQ(emu_WriteConfig(c.game), 1);
        EXPECT_TRUE(file_exists(c.name));
        EXPECT_EQ(configProfileLoaded, c.profile);
        EXPECT_EQ(emu_ReadConfig(c.game, 1), 1);
    }
}

TEST_F(Config, AGameFallsBackToThePlainNameAndThenToTheGlobalFile) {
    configProfile = 2;
    int volume = 10;
    // The files appear from the weakest to the strongest, with volumes 11, 12 and 13. Each new one
    // has to win over those already there.
    for (const char* name : {"vexaconfig.2.vbcfg", "Game.vbcfg", "cfg/Game.2.vbcfg"}) {
        write_file(name, file_with(kVolume, ++volume));
        EXPECT_EQ(emu_ReadGameConfig(), 1);
        EXPECT_EQ(currentConfig.volume, volume) << name;
    }
    EXPECT_EQ(configProfileLoaded, 2);
}

TEST_F(Config, AtExitOnlyTheLastPathReachesTheFile) {
    Bytes expected = default_file();
    expected[0] = 'G';
    // Settings of the menu, a profile or a movie, none of them stored.
    copy_text(currentConfig.lastRomPath, "G");
    // These changes differ from the defaults, so any that leaked into the file would show in the
    // comparison.
    currentConfig.volume = 7;
    configProfile = 3;
    VexaOptions |= kOptionSixButtons;
    // First there is no file, then one that ends inside the path. Both times the result is a full
    // file of defaults with the new path.
    for (const Bytes& stored : {Bytes{}, Bytes{'A', 'B', 0, 0}}) {
        SCOPED_TRACE(stored.size());
        std::remove("vexaconfig.bin");
        if (!stored.empty()) write_file("vexaconfig.bin", stored);
        emu_StoreLastRomPath();
        EXPECT_EQ(read_file("vexaconfig.bin"), expected);
        EXPECT_FALSE(file_exists("vexaconfig.3.vbcfg"));
    }

    // An existing file keeps its own volume and even a byte beyond the known settings. Only the
    // path changes.
    Bytes file = file_with(kVolume, 20);
    file.push_back(0x55);
    write_file("vexaconfig.bin", file);
    configProfile = 4;
    emu_StoreLastRomPath();
    file[0] = 'G';
    EXPECT_EQ(read_file("vexaconfig.bin"), file);
}

TEST_F(Config, AFullDiskKeepsTheFile) {
    write_file("vexaconfig.bin", file_with(kVolume, 20));
    copy_text(currentConfig.lastRomPath, "Game.bin");
    // The settings take 1208 bytes, so a write stops at 600. The old file has to survive that.
    EXPECT_EQ(on_full_disk(600, [] { return emu_WriteConfig(0); }), 0);
    on_full_disk(600, emu_StoreLastRomPath);
    EXPECT_EQ(read_file("vexaconfig.bin"), file_with(kVolume, 20));
}

}  // namespace
