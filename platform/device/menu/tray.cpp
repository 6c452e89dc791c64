// Asks for a disc when the game closes the CD tray.
#include <cstdio>

#include "core/cd/drive.h"
#include "platform/common/cd_files.h"
#include "platform/common/engine.h"
#include "platform/common/loader.h"
#include "platform/device/device.h"
#include "platform/device/frame_output.h"
#include "platform/device/menu.h"
#include "platform/device/menu/keys.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

// The values double as line numbers on the screen, and kTrayLines is their count.
enum TrayLine { kNewDisc, kNoDisc, kTrayLines };

constexpr int kLeft = 70;
constexpr int kListY = 90;

void menu_tray_draw(int line) {
    menu_page_begin();
    menu_printf(kLeft, 20, "A unidade esta prestes a");
    menu_printf(kLeft, 30, "Feche o cd.");
    menu_printf(kLeft, menu_line_y(kListY, kNewDisc), "Carregar nova imagem do CD");
    menu_printf(kLeft, menu_line_y(kListY, kNoDisc), "Nada inserido");
    menu_printf(54, menu_line_y(kListY, line), ">");
    menu_draw_message();
    menu_page_show();
}

// False sends ask_for_disc round again, whether the browser gave no file or the image was refused.
bool choose_disc() {
    if (!menu_browse_from_last_rom()) return false;
    const int kind = emu_ProbeCdImage(nullptr);
    // Insert_CD is tried only on a file that the probe recognises, and 0 is its success.
    if (kind != kNoCdImage && Insert_CD(romPath, kind == kCdImageBin) == 0) {
        emu_DiscSwapped();
        return true;
    }
    // The running game's saves are named after romPath.
    emu_RestoreRomPath();
    // ask_for_disc clears menuMessage before it calls here, so this text is there for its next
    // redraw and stays until another key arrives.
    copy_text(menuMessage, "Carregar falhou, invalida Imagem de cd?");
    std::puts(menuMessage);
    return false;
}

bool ask_for_disc() {
    int line = kNewDisc;
    menu_tray_draw(line);
    // The button may still be held from play. Without this wait, that press could choose the first
    // line at once.
    menu_wait_release(kButtonA);
    while (!gp2x_quit_requested()) {
        menu_tray_draw(line);
        const uint32_t keys = menu_wait_keys(kKeysUpDown | kButtonA);
        line = menu_step_cursor(line, kTrayLines, keys);
        menuMessage[0] = '\0';
        if (!(keys & kButtonA)) continue;
        if (line == kNoDisc) break;
        if (choose_disc()) return true;
    }
    return false;
}

}  // namespace

// Serves as the core's tray-close hook, so it runs inside a frame and must put the video mode back
// before it returns. The result is true only when a disc went in; "no disc" and a quit both give
// false.
int menu_tray_screen() {
    gp2x_screen_clear();
    menu_keep_backdrop();
    menu_set_video_mode();
    const bool inserted = ask_for_disc();
    // run_engine turns VGS_TrayReturn into VGS_InGame, so play goes on with or without a disc.
    engineState = gp2x_quit_requested() ? VGS_Exit : VGS_TrayReturn;
    // The rest of the interrupted frame is still to be drawn and shown, at the game's own depth.
    emu_SetupVideoMode();
    return inserted;
}
