/*
 * Prints the core's status text line by line until the screen or the text ends, then waits for A
 * or B.
 */
#include <string_view>

#include "core/debug_text.h"
#include "platform/device/menu/keys.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

void menu_debug_screen() {
    menu_page_begin();
    std::string_view text = VexaDebugStatus();
    for (int y = 0; y < kScreenHeight && !text.empty(); y += kMenuLineHeight) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text6x8_out_cut(1, y, line, kWhite, static_cast<int>(line.size()));
        // The last line may have no newline to skip.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    menu_page_show();
    menu_wait_keys(kButtonA | kButtonB);
}
