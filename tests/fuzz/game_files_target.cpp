// One of the small files that go with a game. The game is then played, and the menus that show or change
// what the file held are walked with arbitrary keys.
#include <string_view>

#include "core/cheats.h"
#include "core/machine.h"
#include "platform/board/front.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/device/emulation.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"
#include "tests/fuzz/handheld.h"
#include "tests/fuzz/target.h"
#include "tests/platform/common/movie_file.h"
#include "tests/support/media_files.h"

namespace {

// Indexes kFiles, so both must keep the same order.
enum FileKind : uint8_t { kConfiguration, kGameConfiguration, kPatch, kMovie, kSaveRam, kBackupRam };

constexpr struct {
    const char* name;
    const char* chosen;  // in the browser
} kFiles[] = {
    {"vexaconfig.bin", "game.bin"},   {"cfg/game.vbcfg", "game.bin"}, {"game.bin.pat", "game.bin.pat"},
    {"game.bin.gmv", "game.bin.gmv"}, {"srm/game.srm", "game.bin"},   {"brm/game.brm", "game.bin"},
};

// The file follows.
struct Plan {
    uint8_t file;
    // Bit 0 makes the game a disc, and bit 1 adds the controls menu to the walk. A value of 3 does
    // both.
    uint8_t disc;
    uint16_t first_keys[3];
    uint16_t menu_keys[16];
    uint16_t last_keys[2];
};

// It stops, which makes its frames quick.
Cartridge game() {
    return Cartridge(0x400)
        .battery_ram(0x200000, 0x203fff)
        .program({op::set_vdp_register(1, 0x44),
                  op::write8(0x200001, 1),
                  op::write8(0xc00011, 0x90),
                  {0x4e72, 0x2700}});
}

// The keys must be set before the loop starts, because running out of them is what asks it to
// quit. The state goes back to the menu afterwards, ready for walk_menus() or for the end of the
// run.
void play(std::span<const uint16_t> keys) {
    press_keys(keys);
    engineState = VGS_InGame;
    emu_Loop();
    engineState = VGS_InMenu;
}

// The browser is left out: it would lead out of the folder.
void walk_menus(const Plan& plan) {
    menu_keep_backdrop();
    menu_set_video_mode();
    // One list serves all the menus below. A menu that uses up many sets leaves fewer for the
    // next, and once none are left the buttons read as released and a quit is requested.
    press_keys(plan.menu_keys);
    if (VexaCheatList) menu_patches();
    if (plan.disc & 2) menu_controls();
    menu_options();
}

Bytes seed(FileKind file, uint8_t disc, Input contents) {
    using namespace front;
    constexpr uint16_t kUpKey = 1 << kUp, kDownKey = 1 << kDown, kRightKey = 1 << kRight, kAKey = 1 << kA;
    // The zeros between the menu keys are releases, so that each key counts as a new press. The
    // trailing members that are not given are zero too.
    const Plan plan = {file,
                       disc,
                       {1 << kL, 1 << kX, 1 << kR},
                       {0, kAKey, 0, 0, kDownKey, 0, 0, kRightKey, 0, 0, kUpKey, 0, 0, 1 << kB},
                       {kAKey}};
    return input_of(plan, contents);
}

}  // namespace

std::vector<Bytes> make_seeds() {
    constexpr std::string_view kPatches =
        "SCRA-BJX0 a Game Genie code\n000200:4e71 AUTO\nFF0010:0063 AUTO lives\r\nC00004:8164 AUTO\n# a "
        "remark\n";
    const Bytes patches(kPatches.begin(), kPatches.end());
    // The defaults must be in place before the view of currentConfig is taken, or the seeds would
    // hold whatever was there before.
    emu_SetDefaultConfig();
    const Input settings = bytes_in(currentConfig);
    return {
        seed(kConfiguration, 0, settings),
        seed(kConfiguration, 1, settings),
        seed(kGameConfiguration, 2, settings),
        seed(kPatch, 0, patches),
        seed(kPatch, 1, patches),
        seed(kMovie, 0, MovieFile{.pal = true, .records = Bytes(9, 0xa5)}.bytes()),
        seed(kSaveRam, 0, varied_bytes(64)),
        seed(kBackupRam, 1, varied_bytes(64)),
    };
}

void run_input(Input input) {
    const auto plan = take<Plan>(input);
    // The kind also decides what is loaded: a patch or a movie is itself chosen in the browser,
    // while the other kinds take effect beside game.bin.
    const auto& file = pick(kFiles, plan.file);
    write_file(file.name, copy_of(input));
    // With a disc, the small program serves as the BIOS, and game.bin becomes a single sector with
    // the disc signature.
    if (plan.disc & 1) write_bios(game());
    write_file("game.bin", plan.disc & 1 ? disc_file(1, false) : game().file());

    // The configuration was already read once when the handheld started, in a folder that was
    // still empty. Only this second reading sees the file just written.
    emu_ReadConfig(0, 0);
    require(std::memchr(currentConfig.lastRomPath, '\0', sizeof currentConfig.lastRomPath),
            "the last path ends");
    if (!load_game(file.chosen)) return;
    play(plan.first_keys);
    walk_menus(plan);
    play(plan.last_keys);
    emu_StoreLastRomPath();
}
