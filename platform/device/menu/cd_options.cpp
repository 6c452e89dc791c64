// The Sega CD's options, and a way to try each BIOS without a disc.
#include <array>
#include <string>

#include "core/cd/read_ahead.h"
#include "core/machine.h"
#include "platform/common/cd_files.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/paths.h"
#include "platform/device/device.h"
#include "platform/device/menu/list_menu.h"
#include "platform/device/menu/option_values.h"
#include "platform/device/menu/page.h"
#include "platform/device/menu/screens.h"

namespace {

// Shows the Sega CD's options together with the BIOS found for three regions, and can start a BIOS
// by itself. The BIOS paths are looked up once on entry and handed to menu.draw along with the
// callback that writes the lines without a fixed text. The three BIOS ids must stay first,
// consecutive and in the order of BiosLines, because an id less kUsaBios is the index into it.
// Start on a found BIOS puts its path in romPath and asks the engine to reload.
enum CdOptionId : int32_t {
    kUsaBios = 58,
    kEuropeBios,
    kJapanBios,
    kLights,
    kCdAudio,
    kPcm,
    kReadAhead,
    kRamCartridge,
    kGraphicsChip,
    kBetterSync,
    kDone,
};

menu_entry entries[] = {
    me_custom(kUsaBios),
    me_custom(kEuropeBios),
    me_custom(kJapanBios),
    me_switch(kLights, "CD LEDs", currentConfig.frontOptions, kFrontCdLights),
    me_switch(kCdAudio, "CDDA audio (usando mp3s)", currentConfig.coreOptions, kOptionCdAudio),
    me_switch(kPcm, "PCM audio", currentConfig.coreOptions, kOptionCdPcm),
    me_custom(kReadAhead),
    me_switch(kRamCartridge, "SalveRAM cart", currentConfig.coreOptions, kOptionCdRamCartridge),
    me_switch(kGraphicsChip, "Scale/Rot. fx (lento)", currentConfig.coreOptions, kOptionCdGraphics),
    me_switch(kBetterSync, "Melhor sincronizacao (lento)", currentConfig.coreOptions, kOptionCdBetterSync),
    me_action(kDone, "Feito"),
};

ListMenu menu{.table = entries, .x = 25, .y = 60, .bar_width = 246};

constexpr size_t kLongestBiosName = 31;
constexpr int kKilobytesPerSector = 2;

struct Bios {
    const char* label;
    std::string path;  // empty when there is none
};
using BiosLines = std::array<Bios, 3>;

std::string locate_bios(int region) {
    const char* path = nullptr;
    // Not found comes back as an empty path, which the drawing and the start key both test for.
    return emu_LocateBios(region, &path) ? path : "";
}

// Null on the other lines.
const Bios* bios_on_line(const BiosLines& lines, int32_t id) {
    return id <= kJapanBios ? &lines[id - kUsaBios] : nullptr;
}

// param is the BiosLines that draw passed in. A custom line that is not a BIOS is taken to be the
// read-ahead buffer, so another custom entry needs a branch of its own.
void menu_cd_cust_draw(const menu_entry& entry, int x, int y, const void* param) {
    if (const Bios* bios = bios_on_line(*static_cast<const BiosLines*>(param), entry.id)) {
        const std::string name(file_name(bios->path).substr(0, kLongestBiosName));
        menu_printf(x, y, "%s BIOS:     %s", bios->label, name.empty() ? "Nao encontrado" : name.c_str());
    } else if (VexaCdReadAheadSectors < 2) {
        menu_printf(x, y, "ReadAhead buffer           OFF");
    } else {
        // 64 sectors show as 128K; 0 and 1 count as off.
        menu_printf(x, y, "ReadAhead buffer      %5iK", VexaCdReadAheadSectors * kKilobytesPerSector);
    }
}

// Null unless the cursor is on a BIOS that was found.
const char* selected_bios(const BiosLines& lines) {
    const Bios* bios = bios_on_line(lines, menu.selected());
    return bios && !bios->path.empty() ? bios->path.c_str() : nullptr;
}

void draw(const BiosLines& lines) {
    menu_page_begin();
    menu.draw(menu_cd_cust_draw, &lines);
    if (selected_bios(lines)) menu_printf(menu.x, 210, "Pressione start para testar BIOS selecionada");
    menu_page_show();
}

}  // namespace

void menu_cd_options() {
    const BiosLines lines = {{
        {"USA", locate_bios(kRegionUsa)},
        {"EUR", locate_bios(kRegionEurope)},
        {"JAP", locate_bios(kRegionJapanNtsc)},
    }};
    while (!gp2x_quit_requested()) {
        draw(lines);
        const uint32_t keys = menu.read_keys(kKeysOfOptions | kButtonStart);
        if ((keys & kKeysLeftRight) && menu.selected() == kReadAhead) step_read_ahead(keys & kButtonRight);
        if ((keys & kButtonA) && menu.selected() == kDone) return;
        // Asked again after the keys, because they may have moved the cursor.
        if (const char* bios = selected_bios(lines); bios && (keys & kButtonStart)) {
            // Copied before returning, since bios points into lines.
            copy_text(romPath, bios);
            engineState = VGS_ReloadRom;
            return;
        }
        if (keys & kKeysLeaveOptions) return;
    }
}
