// Every setting, in one record that is also the configuration file.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kKeyCount = 32;  // one for each bit of the button word
constexpr int kJoystickCount = 4;

// Stored as it lies in memory.
struct currentConfig_t {
    char lastRomPath[512];
    uint32_t frontOptions;   // kFront...
    uint32_t coreOptions;    // VexaOptions
    int32_t soundRate;       // VexaSampleRate
    int32_t regionOverride;  // VexaRegionForce
    int32_t frameskip;
    int32_t cpuClock;  // MHz
    uint32_t keyActions[kKeyCount];
    int32_t volume;
    int32_t gamma;  // percent
    uint32_t joyActions[kJoystickCount][kKeyCount];
    int32_t regionOrder;  // VexaRegionPreference
    int32_t cdReadAhead;  // VexaCdReadAheadSectors
    int32_t displayMode;  // kDisplay...
    uint8_t reserved[12];
};
static_assert(sizeof(currentConfig_t) == 1208);
static_assert(offsetof(currentConfig_t, keyActions) == 0x218);
static_assert(offsetof(currentConfig_t, joyActions) == 0x2a0);
static_assert(offsetof(currentConfig_t, displayMode) == 0x4a8);

extern currentConfig_t currentConfig;

constexpr uint32_t kFrontAutoSaveRam = 0x1;
constexpr uint32_t kFrontShowFps = 0x2;
constexpr uint32_t kFrontSound = 0x4;
constexpr uint32_t kFrontGzipStates = 0x8;
constexpr uint32_t kFrontMemoryHack = 0x10;
constexpr uint32_t kFrontForgetLastRom = 0x20;
constexpr uint32_t kFront16Bit = 0x80;  // the line renderer's screen depth
constexpr uint32_t kFrontRamTimings = 0x100;
constexpr uint32_t kFrontConfirmSave = 0x200;
constexpr uint32_t kFrontCdLights = 0x400;
constexpr uint32_t kFrontConfirmLoad = 0x800;
constexpr uint32_t kFrontAlternativeGamma = 0x1000;
constexpr uint32_t kFrontPerfectVsync = 0x2000;

inline bool front_option(uint32_t bit) { return currentConfig.frontOptions & bit; }

// A word of keyActions or joyActions: pad buttons (kPad...), the player they belong to, and these.
constexpr uint32_t kActionPadButtons = 0xffff;
constexpr int kActionPlayerShift = 16;
constexpr uint32_t kActionPlayer = 3 << kActionPlayerShift;
constexpr uint32_t kActionFastForward = 0x00400000;
constexpr uint32_t kActionMenu = 0x00800000;
constexpr uint32_t kActionNextSlot = 0x01000000;
constexpr uint32_t kActionPreviousSlot = 0x02000000;
constexpr uint32_t kActionSwitchRenderer = 0x04000000;
constexpr uint32_t kActionSaveState = 0x08000000;
constexpr uint32_t kActionLoadState = 0x10000000;
constexpr uint32_t kActionVolumeUp = 0x20000000;
constexpr uint32_t kActionVolumeDown = 0x40000000;

constexpr int32_t kFrameskipAuto = -1;
constexpr int32_t kMaxFrameskip = 16;
constexpr int32_t kMaxVolume = 99;
constexpr int32_t kNeutralGamma = 100;
constexpr int32_t kMaxCdReadAhead = 8192;

constexpr int32_t kDisplayUncentred = 1;  // 256-pixel lines start at the left edge
constexpr int32_t kDisplayRaised = 2;     // the same, and 224-line pictures move up
constexpr int32_t kDisplayMode3 = 3;

// By bit number in the button word; "???" where there is no key.
const char* key_name(int key);

extern const char* config_file_path;
extern int configProfile;        // 0 is the plain file
extern int configProfileLoaded;  // of the last file read or written

void emu_SetDefaultConfig();

// Reads the global file, or with `game` that of romPath, and hands the core its share of the record.
// Returns 1 when there was a file.
int emu_ReadConfig(int game, int no_defaults);
// Reads the file of romPath, or failing that the global one.
int emu_ReadGameConfig();
// Takes the core's share back into the record and writes it. Returns 1 on success.
int emu_WriteConfig(int game);

// Stores lastRomPath in the global file and leaves the settings there as they are. Where it holds none,
// because it is short or not there yet, it gets the defaults.
void emu_StoreLastRomPath();

// The settings of one moment, those that the core holds included.
class ConfigSnapshot {
public:
    ConfigSnapshot();
    void restore() const;

private:
    currentConfig_t record_;
    currentConfig_t live_;
    int profile_loaded_;
};
