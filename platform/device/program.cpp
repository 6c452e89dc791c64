/*
 * Starts the device and the core, then runs a state machine until the program is to end, and
 * closes down in the opposite order. engineState joins the parts: the menu, the game loop and the
 * tray screen change it, and run_engine picks the next step from it after each one returns. The
 * core reaches the front end through the hooks that emu_Setup installs.
 */
#include "platform/device/program.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/cd/drive.h"
#include "core/machine.h"
#include "core/video/renderer.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/loader.h"
#include "platform/common/notice.h"
#include "platform/common/save_files.h"
#include "platform/device/command_line.h"
#include "platform/device/device.h"
#include "platform/device/emulation.h"
#include "platform/device/frame_output.h"
#include "platform/device/frame_text.h"
#include "platform/device/menu.h"

namespace {

// Stays 0 when the option is off, and stop_device then has nothing to undo.
int vornHackResult;

void start_device() {
    init();
    if (front_option(kFrontMemoryHack)) {
        vornHackResult = gp2x_vornhack_start();
        std::printf("vorn hack code finished and returned %i\n", vornHackResult);
        std::fflush(stdout);
    }
    gp2x_device_start();
    if (front_option(kFrontRamTimings)) {
        std::printf("setting RAM timings.. ");
        // The text has no newline yet, so it needs a flush to appear before the timings change.
        std::fflush(stdout);
        gp2x_set_ram_timings(6, 4, 1, 1, 1, 2, 2);
        std::puts("done.");
        std::fflush(stdout);
    }
}

void stop_device() {
    gp2x_device_stop();
    gp2x_shutdown();
    if (vornHackResult != 0) gp2x_vornhack_stop();
}

void emu_CdTrayOpened() { show_notice("CD tray opened"); }

void emu_Setup() {
    VexaDraw2FB = static_cast<uint8_t*>(std::calloc(kFastFrameRows, kFastFramePitch));
    if (!VexaDraw2FB) std::puts("VexaDraw2FB == 0");
    // The folders are made in the working directory. For one that already exists mkdir just fails,
    // and its files stay.
    for (const char* folder : {"mds", "srm", "brm", "cfg"}) mkdir(folder, 0777);

    VexaCoreInit();
    VexaMessageHook = emu_CoreMessage;
    VexaCdTrayOpenHook = emu_CdTrayOpened;
    VexaCdTrayCloseHook = menu_tray_screen;
    noticeClock = gp2x_now;
    loadStartedHook = menu_load_prepare;
    loadFinishedHook = menu_load_finish;
}

// The path is restored first because saves are named after romPath. The battery memory must be
// written before the game is unloaded.
void emu_Teardown() {
    emu_RestoreRomPath();
    if (!flush_battery()) std::puts(menuMessage);
    if (!front_option(kFrontForgetLastRom)) emu_StoreLastRomPath();
    std::free(std::exchange(VexaDraw2FB, nullptr));
    emu_UnloadGame();
    VexaCoreExit();
    restore_gamma();
}

// On failure the menu opens, and romBuffer tells whether an earlier game is still loaded to draw
// behind it.
void load_game() {
    if (emu_ReloadRom()) {
        engineState = VGS_InGame;
    } else {
        std::puts("VGS_ReloadRom == 0");
        // The menu opens over the picture of the game that is still there.
        if (romBuffer) emu_RenderStillFrame();
        engineState = VGS_InMenu;
    }
}

void run_engine() {
    while (!gp2x_quit_requested()) {
        switch (engineState) {
            case VGS_InGame: emu_Loop(); break;
            // The tray screen has already finished inside the frame, so only the state needs
            // changing.
            case VGS_TrayReturn: engineState = VGS_InGame; break;
            case VGS_ReloadRom: load_game(); break;
            case VGS_InMenu: menu_enter(); break;
            case VGS_Exit: return;
            default: std::printf("engine got into unknown state (%i), exitting\n", engineState); return;
        }
    }
}

}  // namespace

int run_program(int argc, char** argv) {
    mainArgv = argv;
    // Read before start_device, which consults the options.
    emu_ReadConfig(0, 0);
    start_device();
    emu_Setup();
    menu_setup_skin();
    // Set before the arguments are parsed, so that a state chosen there is not overwritten.
    engineState = VGS_InMenu;
    main_parse_args(argc, argv);

    run_engine();

    emu_Teardown();
    stop_device();
    return 0;
}
