/*
 * Keeps the settings record in step with its files and with the core, which holds its own copy of
 * five fields. A read lays the file over the record, corrects what is out of range and pushes the
 * core's share out; a write first pulls that share back. Both pick their file by configProfile,
 * and a game's file by romPath too, so these must be set before the call. A snapshot takes both
 * sides, so that they can be put back together.
 */
#include "platform/common/config.h"

#include <bit>
#include <cstring>
#include <string>

#include "core/cd/read_ahead.h"
#include "core/machine.h"
#include "core/sound/sound.h"
#include "platform/common/buttons.h"
#include "platform/common/engine.h"
#include "platform/common/paths.h"
#include "platform/common/stored_file.h"

currentConfig_t currentConfig;
const char* config_file_path = "vexaconfig.bin";
int configProfile;
int configProfileLoaded;

namespace {

// Bits of the button word that have a name and a binding, but no button on this handheld.
constexpr uint32_t kButtonVolumeDown = 1u << 22;
constexpr uint32_t kButtonVolumeUp = 1u << 23;

constexpr struct {
    uint32_t button;
    const char* name;
    uint32_t default_action;
} kKeys[] = {
    {kButtonA, "A", kPadC},
    {kButtonB, "B", kPadB},
    {kButtonY, "Y", kPadA},
    {kButtonX, "X", kActionSwitchRenderer},
    {kButtonL, "L", kActionSaveState},
    {kButtonR, "R", kActionLoadState},
    {kButtonUp, "UP", kPadUp},
    {kButtonDown, "DOWN", kPadDown},
    {kButtonLeft, "LEFT", kPadLeft},
    {kButtonRight, "RIGHT", kPadRight},
    {kButtonStart, "START", kPadStart},
    {kButtonSelect, "SELECT", 0},
    {kButtonVolumeDown, "POWER", kActionVolumeDown},
    {kButtonVolumeUp, "POWER", kActionVolumeUp},
    {kButtonPower, "POWER", 0},
};

constexpr int32_t kDefaultVolume = 50;
constexpr int32_t kDefaultCdReadAhead = 64;
constexpr int32_t kDefaultCpuClock = 336;
constexpr int32_t kSafeCpuClock = 200;

constexpr size_t kLongestGlobalName = 511;
// Bytes beyond the record are kept when the last path is stored, up to this length.
constexpr size_t kLongestFile = 0x10000;

// The index is the bit number, so kButtonVolumeDown, bit 22, uses keyActions[22]. Pass exactly one
// set bit: for 0, countr_zero gives 32, one past the array.
uint32_t& action_of(uint32_t button, currentConfig_t& record = currentConfig) {
    return record.keyActions[std::countr_zero(button)];
}

std::span<uint8_t> record_bytes(currentConfig_t& record = currentConfig) {
    return {reinterpret_cast<uint8_t*>(&record), sizeof record};
}

void push_to_core(const currentConfig_t& record) {
    VexaOptions = record.coreOptions;
    VexaSampleRate = record.soundRate;
    VexaRegionForce = record.regionOverride;
    VexaRegionPreference = record.regionOrder;
    VexaCdReadAheadSectors = record.cdReadAhead;
}

void pull_from_core(currentConfig_t& record) {
    record.coreOptions = VexaOptions;
    record.soundRate = VexaSampleRate;
    record.regionOverride = VexaRegionForce;
    record.regionOrder = VexaRegionPreference;
    record.cdReadAhead = VexaCdReadAheadSectors;
}

void keep_within(int32_t& value, int32_t lowest, int32_t highest, int32_t otherwise) {
    if (value < lowest || value > highest) value = otherwise;
}

void correct_record() {
    // A file may fill all 512 bytes of the path, so it is ended here before it is read as a
    // string.
    currentConfig.lastRomPath[sizeof currentConfig.lastRomPath - 1] = '\0';
    keep_within(currentConfig.cpuClock, 10, 4096, kSafeCpuClock);
    keep_within(currentConfig.gamma, 10, 300, kNeutralGamma);
    keep_within(currentConfig.volume, 0, kMaxVolume, kDefaultVolume);
    keep_within(currentConfig.frameskip, kFrameskipAuto, kMaxFrameskip, kFrameskipAuto);
    keep_within(currentConfig.cdReadAhead, 0, kMaxCdReadAhead, kDefaultCdReadAhead);
    keep_within(currentConfig.soundRate, kLowestSoundRate, kHighestSoundRate, kDefaultSoundRate);
    // The volume actions return only when both are unbound; a single unbound one stays as stored.
    if (action_of(kButtonVolumeDown) == 0 && action_of(kButtonVolumeUp) == 0) {
        action_of(kButtonVolumeDown) = kActionVolumeDown;
        action_of(kButtonVolumeUp) = kActionVolumeUp;
    }
}

std::string profile_suffix() {
    return configProfile == 0 ? ".vbcfg" : "." + std::to_string(configProfile) + ".vbcfg";
}

// Profile 0 keeps vexaconfig.bin, while profile 2 gives vexaconfig.2.vbcfg. Only a dot in the last
// part of the path is cut at, so one in a folder name is left alone.
std::string global_file() {
    std::string name = std::string(config_file_path).substr(0, kLongestGlobalName);
    if (configProfile == 0) return name;
    const std::string_view last_part = file_name(name);
    const size_t dot = last_part.rfind('.');
    if (dot != std::string_view::npos) name.resize(name.size() - last_part.size() + dot);
    return (name + profile_suffix()).substr(0, kLongestGlobalName);
}

std::string game_file() { return emu_MakeGameFileName(romPath, "cfg/", profile_suffix()); }

// The fallback name leaves out both the folder and the profile number.
std::string game_file_to_read() {
    const std::string name = game_file();
    return emu_FileExists(name.c_str()) ? name : emu_MakeGameFileName(romPath, "", ".vbcfg");
}

currentConfig_t default_config() {
    currentConfig_t record = {};
    record.frontOptions = kFrontAutoSaveRam | kFrontShowFps | kFrontSound | kFrontGzipStates |
                          kFrontMemoryHack | kFrontConfirmSave | kFrontCdLights;
    record.coreOptions = kOptionFm | kOptionPsg | kOptionZ80 | kOptionStereo | kOptionSoundRestart |
                         kOptionCdPcm | kOptionCdAudio;
    record.soundRate = kDefaultSoundRate;
    record.frameskip = kFrameskipAuto;
    record.cpuClock = kDefaultCpuClock;
    record.volume = kDefaultVolume;
    record.gamma = kNeutralGamma;
    record.regionOrder = kRegionUsa | kRegionEurope << 4 | kRegionJapanNtsc << 8;
    record.cdReadAhead = kDefaultCdReadAhead;
    for (const auto& entry : kKeys) action_of(entry.button, record) = entry.default_action;
    return record;
}

}  // namespace

const char* key_name(int key) {
    for (const auto& entry : kKeys) {
        if (std::countr_zero(entry.button) == key) return entry.name;
    }
    return "???";
}

// Changes the record alone. Until push_to_core() runs the core keeps its old share, and a write
// would pull that back over the defaults.
void emu_SetDefaultConfig() { currentConfig = default_config(); }

int emu_ReadConfig(int game, int no_defaults) {
    if (!game && !no_defaults) emu_SetDefaultConfig();
    const auto stored = read_stored_file(game ? game_file_to_read() : global_file(), sizeof currentConfig);
    const bool found = stored && !stored->empty();
    if (found) {
        // A shorter file replaces only the start: after 600 bytes, the rest from offset 600 on
        // keeps its value, which is the default for a global read without no_defaults and the
        // current setting otherwise.
        std::memcpy(record_bytes().data(), stored->data(), stored->size());
        configProfileLoaded = configProfile;
    }
    // Done without a file too, so that the core matches the record whatever was found.
    correct_record();
    push_to_core(currentConfig);
    return found;
}

// The global file is read only when the game has none. Neither read starts from the defaults.
int emu_ReadGameConfig() { return emu_ReadConfig(1, 1) || emu_ReadConfig(0, 1); }

int emu_WriteConfig(int game) {
    // The core's values may have changed since the last read; without this the file would get the
    // old ones.
    pull_from_core(currentConfig);
    if (!replace_file(game ? game_file() : global_file(), record_bytes())) return 0;
    configProfileLoaded = configProfile;
    return 1;
}

// Where the file has no settings, because it is short or not there yet, it gets those that a start reads in
// their place: the defaults. So settings that were never stored stay so, a movie's and a profile's too.
void emu_StoreLastRomPath() {
    currentConfig_t defaults = default_config();
    std::vector<uint8_t> contents(record_bytes(defaults).begin(), record_bytes(defaults).end());
    if (emu_FileExists(config_file_path)) {
        const auto stored = read_stored_file(config_file_path, kLongestFile);
        // A file that exists but gives no contents is left as it is, rather than replaced by
        // defaults.
        if (!stored) return;
        overwrite_start(contents, *stored);
    }
    // Relies on lastRomPath being the record's first field. It must follow the file's contents, or
    // the old path would win.
    overwrite_start(contents, record_bytes().first(sizeof currentConfig.lastRomPath));
    replace_file(config_file_path, contents);
}

ConfigSnapshot::ConfigSnapshot() : record_(currentConfig), live_(), profile_loaded_(configProfileLoaded) {
    pull_from_core(live_);
}

// The core gets live_ rather than record_, because the two may have differed when the snapshot was
// taken. Only the core's fields of live_ are filled in.
void ConfigSnapshot::restore() const {
    currentConfig = record_;
    push_to_core(live_);
    configProfileLoaded = profile_loaded_;
}
