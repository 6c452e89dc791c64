// The file browser.
#include <climits>
#include <cstdlib>

#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/paths.h"
#include "platform/device/device.h"
#include "platform/device/menu/folder.h"
#include "platform/device/menu/keys.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

// Lets the user walk through folders and pick a file, whose path ends up in romPath. The start
// path is split into a folder and a name, the Folder lists the one and finds the other, and the
// loop then draws, waits for keys and moves the cursor. Pressing A asks Folder::choose what the
// entry is: a file ends the browser, a folder is opened in place. Null comes back when B leaves,
// quitting is requested or no folder can be read.
constexpr uint16_t kGameColour = 0xbdff;
constexpr uint16_t kCompanionColour = 0xaff5;  // movies and patch files
constexpr int kLineLength = 51;
constexpr int kShortJump = 10;

uint16_t colour_of(const FolderEntry& entry) {
    // A link to a folder has another type, so it is coloured by its name like a file.
    if (entry.type == DT_DIR) return kPaleYellow;
    const std::string ending = emu_GetExtension(entry.name);
    for (const char* type : {"zip", "bin", "smd", "gen", "iso", "cso"}) {
        if (ending.ends_with(type)) return kGameColour;
    }
    return ending.ends_with("gmv") || ending.ends_with("pat") ? kCompanionColour : kWhite;
}

void draw(const Folder& folder, int cursor) {
    menu_page_begin();
    // Two lines above the first entry, and scrolling away with it.
    text6x8_out_cut(kScrollingListX, menu_line_y(kScrollingCursorY, -cursor - 2), folder.path, kWhite,
                    kLineLength);
    menu_draw_scrolling_list(cursor, folder.size(), [&](int index, int y) {
        const FolderEntry& entry = folder.entries[index];
        const std::string text = entry.type == DT_DIR ? "/" + entry.name : entry.name;
        text6x8_out_cut(kScrollingListX, y, text, colour_of(entry), kLineLength);
    });
    menu_draw_message();
    menu_page_show();
}

int move_cursor(int cursor, int lines, uint32_t keys) {
    cursor = menu_step_cursor(cursor, lines, keys);
    if (keys & kButtonLeft) cursor = menu_jump_cursor(cursor, lines, -kShortJump);
    if (keys & kButtonL) cursor = menu_jump_cursor(cursor, lines, -kScrollingListLines);
    if (keys & kButtonRight) cursor = menu_jump_cursor(cursor, lines, kShortJump);
    if (keys & kButtonR) cursor = menu_jump_cursor(cursor, lines, kScrollingListLines);
    return cursor;
}

// Going up cuts names off the path, which works only when it starts at the root.
std::string from_root(const std::string& folder) {
    char resolved[PATH_MAX];
    // A path that cannot be resolved is used as it stands.
    if (folder.starts_with('/') || !realpath(folder.c_str(), resolved)) return folder;
    return resolved;
}

struct Place {
    std::string folder;
    std::string name;  // of the entry under the cursor
};

// /roms/a.bin gives /roms and a.bin, /a.bin gives / and a.bin, and /roms/ gives /roms with no
// name. A bare a.bin is looked for in the current folder.
Place place_of(const std::string& path) {
    if (!path.ends_with('/') && is_folder(path)) return {from_root(path), ""};
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {from_root("."), path};
    return {slash == 0 ? "/" : from_root(path.substr(0, slash)), path.substr(slash + 1)};
}

}  // namespace

const char* menu_file_browser(std::string_view path) {
    const Place start = place_of(std::string(path));
    Folder folder;
    if (!folder.open(start.folder)) return nullptr;
    int cursor = folder.index_of(start.name);
    menuMessage[0] = '\0';

    while (!gp2x_quit_requested()) {
        draw(folder, cursor);
        const uint32_t keys = menu_wait_keys(kKeysOfScrollingList);
        cursor = move_cursor(cursor, folder.size(), keys);
        // Without A the choice stays DT_UNKNOWN with an empty path, which fits and matches neither
        // a file nor a folder below.
        const Choice choice = keys & kButtonA ? folder.choose(cursor) : Choice{};
        // Strictly less, to leave room for the closing zero.
        const bool fits = choice.path.size() < sizeof(romPath);
        copy_text(menuMessage, fits ? "" : "Caminho longo demais");
        if (fits && choice.type == DT_REG) {
            copy_text(romPath, choice.path);
            return romPath;
        }
        if (fits && choice.type == DT_DIR) {
            // open falls back to the root, so failure means that not even that can be listed.
            if (!folder.open(choice.path)) break;
            cursor = 0;
        } else if (keys & kButtonB) {
            break;
        }
    }
    return nullptr;
}

const char* menu_browse_from_last_rom() {
    return menu_file_browser(emu_FileExists(currentConfig.lastRomPath) ? currentConfig.lastRomPath : ".");
}
