#include "tests/fuzz/handheld.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "core/cd/mcd_state.h"
#include "core/console_bus.h"
#include "core/cpu/m68k/m68k.h"
#include "core/eeprom.h"
#include "core/sound/fm.h"
#include "core/sound/sound.h"
#include "core/video/renderer.h"
#include "platform/board/board.h"
#include "platform/board/quit.h"
#include "platform/board/simulated.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/loader.h"
#include "platform/common/notice.h"
#include "platform/common/save_files.h"
#include "platform/device/device.h"
#include "platform/device/frame_text.h"
#include "platform/device/game_keys.h"
#include "platform/device/menu/keys.h"
#include "platform/device/sound_output.h"
#include "tests/fuzz/addresses.h"
#include "tests/support/media_files.h"

namespace {

constexpr int64_t kStartTime = 10'000'000;
// Coarser than the program's own steps, so that waiting for the next frame takes no time.
constexpr int kShortestSleep = 2000;
// One reading of the buttons looks at two ports.
constexpr size_t kLooksPerReading = 2;

int64_t virtual_time;
std::span<const uint16_t> keys_to_press;
size_t looks;

char program_name[] = "vexamond";
char* arguments[] = {program_name, nullptr};

// The front-end remembers the sound's format and the keys that were down.
void clear_front_end() {
    currentConfig = {};
    start_sound();
    press_keys({});
    emu_PollKeys();
    menu_wait_keys(0);

    noticeTime = {};
    menuMessage[0] = '\0';
    configProfile = 0;
    stateSlot = 0;
}

// No reset clears any of this. When the EEPROM's lines last moved, and what was last invented for a game
// that waits for the Z80, can be set only by doing it again.
void clear_core() {
    VexaCpuCyclesDone = VexaCpuCyclesTarget = VexaSubCpuCyclesDone = VexaSubCpuCyclesTarget = 0;
    VexaOptions = 0;
    VexaSkipRender = kSkipNothing;
    FmLfoState = {};
    VexaCoreInit();

    for (const uint32_t lines : {1, 0, 1}) {
        VexaCpuCyclesTotal = 0x80000000 >> lines;
        VexaEepromWrite(0, lines);
    }
    console_read8(main_cpu::kZ80Ram);
    VexaCoreInit();
}

}  // namespace

namespace board {
void catch_quit_signals() {}
bool quit_requested() { return looks / kLooksPerReading >= keys_to_press.size(); }
}  // namespace board

namespace front {
void start() {}
void stop() {}
bool open_display(const uint16_t* /*pixels*/) { return true; }
void show_frame() {}
bool open_sound() { return true; }
void close_sound() {}
void set_volume(int /*percent*/) {}
int64_t now() { return virtual_time; }
void sleep(int microseconds) { virtual_time += std::max(microseconds, kShortestSleep); }

// Copied, so that ASan sees what a device would read.
void play(const SoundFormat& /*format*/, std::span<const int16_t> samples) {
    static std::vector<int16_t> played;
    played.assign(samples.begin(), samples.end());
}

Buttons pressed_buttons() { return board::quit_requested() ? 0 : keys_to_press[looks++ / kLooksPerReading]; }
}  // namespace front

Handheld::Handheld() : fast_frame_(kFastFramePitch * kFastFrameRows / sizeof(uint32_t)) {
    virtual_time = kStartTime;
    mainArgv = arguments;
    init();
    for (const char* folder : {"mds", "srm", "brm", "cfg"}) mkdir(folder, 0777);
    clear_front_end();
    clear_core();

    VexaDraw2FB = reinterpret_cast<uint8_t*>(fast_frame_.data());
    VexaMessageHook = emu_CoreMessage;
    noticeClock = gp2x_now;
    emu_ReadConfig(0, 0);
}

Handheld::~Handheld() {
    emu_UnloadGame();
    VexaCoreExit();
    gp2x_shutdown();
}

void press_keys(std::span<const uint16_t> keys) {
    keys_to_press = keys;
    looks = 0;
}

bool load_game(const std::string& path) {
    copy_text(romPath, path);
    return emu_ReloadRom();
}

std::string without_audio_tracks(const char* name) { return "." + std::string(1024, '/') + name; }

void write_bios(const Cartridge& bios) {
    for (const char* name : {"us_scd2_9306.bin", "eu_mcd2_9306.bin", "jp_mcd1_9112.bin"}) {
        write_file(name, bios.file());
    }
}

Bytes disc_file(int sectors, bool raw) {
    constexpr std::string_view kSignature = "SEGADISCSYSTEM";
    constexpr int kRawHeaderSize = 16;
    Bytes disc = varied_bytes(sectors * (raw ? kRawSectorSize : kSectorSize));
    std::ranges::copy(kSignature, disc.begin() + (raw ? kRawHeaderSize : 0));
    return disc;
}
