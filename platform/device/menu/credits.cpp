/*
 * Draws the title and the list of credits on one page, keeps it up for at least half a second, and
 * then waits for A or B.
 */
#include "platform/common/engine.h"
#include "platform/device/device.h"
#include "platform/device/menu/keys.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

constexpr int kLeft = 15;
constexpr int kShortestStay = 500000;  // microseconds

constexpr char kAuthors[] = "the Vexamond developers";

constexpr const char* kCredits[] = {
    "Creditos:",
    "",
    kAuthors,
    "  68000 e Z80, video e som, Sega CD,",
    "  menus, fontes, jogo de demonstracao",
    "  e a traducao dos textos",
    "",
    "zlib",
    "  arquivos zip e CSO,",
    "  savestates compactados",
    "",
    "libpng",
    "  imagens das skins",
    "",
    "SDL2",
    "  janela e som no computador",
};

}  // namespace

void menu_credits() {
    menu_page_begin();
    menu_printf(kLeft, 20, "%s (c) 2026 %s", kProgramTitle, kAuthors);
    int y = 64;
    for (const char* line : kCredits) {
        // Passed as an argument, so a percent sign in a line is printed as it is.
        menu_printf(kLeft, y, "%s", line);
        y += kMenuLineHeight;
    }
    menu_page_show();
    // A quit request skips the pause, so that leaving is not held up.
    if (!gp2x_quit_requested()) gp2x_sleep(kShortestStay);
    menu_wait_keys(kButtonA | kButtonB);
}
