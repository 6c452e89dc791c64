// The progress of a load: a bar for the cartridge or BIOS, and a second one for a CD.
#include <string_view>

#include "core/cd/disc_image.h"
#include "core/machine.h"
#include "platform/common/engine.h"
#include "platform/device/menu.h"
#include "platform/device/menu/page.h"

namespace {

constexpr int kCartridgeBarY = 20;
constexpr int kCdBarY = 50;
constexpr int kBarHeight = 8;

bool cdProgressShown = false;

void draw_text(int y, std::string_view text) { text6x8_out_cut(1, y, text, kWhite); }

void draw_bar(int y, int percent) { menu_fill(0, y, percent * kScreenWidth / 100, kBarHeight, kWhite); }

void menu_cart_progress(int percent) {
    draw_bar(kCartridgeBarY, percent);
    menu_page_show();
}

void menu_cd_progress(int percent) {
    draw_bar(kCartridgeBarY, 100);
    draw_text(30, "Processsando imagem do cd / MP3s");
    draw_text(40, romPath);
    draw_bar(kCdBarY, percent);
    menu_page_show();
    cdProgressShown = true;
}

}  // namespace

void menu_load_prepare(const char* path) {
    const std::string_view whole = path;
    const size_t slash = whole.rfind('/');
    // A game named on the command line loads before any menu has set the screen up.
    menu_set_video_mode();
    gp2x_screen_clear();
    draw_text(1, "Carregando!");
    draw_text(10, slash == std::string_view::npos ? whole : whole.substr(slash));
    menu_page_show();
    VexaCartProgressHook = menu_cart_progress;
    VexaCdProgressHook = menu_cd_progress;
    cdProgressShown = false;
}

void menu_load_finish() {
    VexaCartProgressHook = nullptr;
    VexaCdProgressHook = nullptr;
    draw_text(cdProgressShown ? 60 : 30, "Iniciando emulacao...");
    menu_page_show();
}
