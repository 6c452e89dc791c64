// The input of the targets that run the machine: settings, then steps that are assembled into programs
// for its three CPUs. Random bytes alone would seldom get as far as a device.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "tests/fuzz/target.h"
#include "tests/support/cartridge.h"

enum class Machine { kCartridge, kCd };

struct Settings {
    uint32_t options;
    uint32_t toggled_options;  // in the menu, halfway through
    uint16_t flags;            // kWith...
    uint16_t rate;
    uint16_t noise_mask;  // of the words that all memories start with
    uint8_t noise_start;
    uint8_t frames;
    uint8_t undrawn_frames;  // a bit each
    uint8_t region;
    uint8_t title;
    uint8_t read_ahead;
    uint32_t rom_size;
};

constexpr uint16_t kWithoutSound = 0x001;
constexpr uint16_t kWith16Bit = 0x002;
constexpr uint16_t kWithNativeColours = 0x004;  // in 16 bits
constexpr uint16_t kWithReset = 0x008;          // halfway through
constexpr uint16_t kWithRawCode = 0x010;        // the steps' own bytes are the program of every CPU
constexpr uint16_t kWithRawSectors = 0x020;
constexpr uint16_t kWithEmptyDisc = 0x040;
constexpr uint16_t kWithGzip = 0x080;
constexpr uint16_t kWithoutPause = 0x100;  // between two rounds of the steps
constexpr uint16_t kWithSprites = 0x200;   // in a table at kSpriteTable

constexpr uint32_t kSpriteTable = 0xf000;

struct Step {
    enum Kind : uint32_t {
        kWrite8,
        kWrite16,
        kWrite32,
        kRead8,
        kRead16,
        kRead32,
        kPoll,    // reads the address `value` times
        kStream,  // writes to it as often
        kWait,    // for `value` turns of a loop
        kCall,
        kRepeatFromHere,
        kCode,         // three words, as they are
        kZ80Code,      // seven bytes
        kHeaderLong,   // replaces one in the vectors or the header
        kVdpRegister,  // the address is its number
        kVdpDma,       // from the address; the value holds the length, and above it the command's first word
        kFmRegister,   // the address is its number, 0x100 and up in part II
        kEepromByte,   // with kEeprom... above it
        kControllerRegister,
        kDriveCommand,  // the value is its first eight nibbles

        // These damage a savestate. The address holds a part's number, and below it an offset.
        kPatch8,
        kPatch32,
        kScramble,  // fields all over the registers of every part; the value chooses them
        kResizePart,
        kRenumberPart,
        kPatchFile,
        kCutFile,
        kKindCount,
    };

    Kind kind : 7;
    uint32_t on_sub_cpu : 1;
    uint32_t address : 24;
    uint32_t value;
};
static_assert(sizeof(Step) == 8);

constexpr uint32_t kEepromStartFirst = 0x100;
constexpr uint32_t kEepromStopAfter = 0x200;
constexpr uint32_t kEepromSplitLines = 0x400;  // the clock at the even address, the data at the odd

constexpr int kPartShift = 16;
constexpr uint32_t kFromEnd = 0x8000;

using Steps = std::vector<Step>;

struct Scene {
    Settings settings;
    Steps steps;
};

Scene read_scene(Input input);
Bytes scene_file(const Scene& scene);

// Scenes in which each device is at work.
std::vector<Scene> valid_scenes(Machine machine);

// Both 68000s go through their steps again and again, and carry on after any exception.
Cartridge main_cpu_program(const Scene& scene, Machine machine);
Cartridge sub_cpu_program(const Scene& scene);
Bytes z80_program(const Scene& scene);

// Half of them lie beside a power of two or its negative.
uint32_t awkward_value(std::minstd_rand& random);

// Tells the mutator which steps the target has a use for.
extern const Machine kFuzzedMachine;
extern const Step::Kind kEndOfFuzzedKinds;
