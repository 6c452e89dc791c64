#include "platform/common/loader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/cd/drive.h"
#include "core/cheats.h"
#include "core/machine.h"
#include "core/media/cartridge.h"
#include "core/media/media.h"
#include "core/save_ram.h"
#include "platform/common/battery.h"
#include "platform/common/cd_files.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/movie.h"
#include "platform/common/notice.h"
#include "platform/common/paths.h"
#include "platform/common/save_files.h"

uint8_t* romBuffer;
void (*loadStartedHook)(const char* path);
void (*loadFinishedHook)();

namespace {

constexpr char kNotARom[] = "Not a ROM selected.";
constexpr std::string_view kSavestateMagic = "Vexa";

// romPath as the running game knows it; empty without one.
std::string running_path;

// All that can be found out and read while the previous game is still whole.
struct Load {
    Movie movie;
    std::string patch_file;
    int disc = kNoCdImage;
    std::string image_path;  // the cartridge, or the BIOS that a disc needs
    Media file;
    HeapArray<uint8_t> image;
    unsigned size = 0;
    uint32_t hardware = 0;
};

bool refuse(const char* reason) {
    copy_text(menuMessage, reason);
    return false;
}

bool emu_CutRomExtension() {
    char* dot = std::strrchr(romPath, '.');
    *(dot ? dot : romPath) = '\0';
    return emu_FileExists(romPath);
}

// "game.bin.pat" belongs to "game.bin", or failing that to "game".
bool cut_to_game() {
    if (emu_CutRomExtension()) return true;
    return emu_CutRomExtension();
}

// Leaves the game itself in romPath.
bool find_game(Load& load) {
    const std::string extension = emu_GetExtension(romPath);
    if (extension == ".srm" || extension == "s.gz" || extension == ".mds") return refuse(kNotARom);
    if (extension == ".gmv") {
        if (const char* reason = read_movie(romPath, load.movie)) return refuse(reason);
        return cut_to_game() || refuse("Could't find a ROM for movie.");
    }
    if (extension == ".pat") {
        load.patch_file = romPath;
        return cut_to_game() || refuse("Could't find a ROM to patch.");
    }
    return true;
}

bool is_savestate(const char* path) {
    const Media file(VexaMediaOpen(path));
    char magic[kSavestateMagic.size()] = {};
    if (file) VexaMediaRead(magic, sizeof magic, file.get());
    return std::string_view(magic, sizeof magic) == kSavestateMagic;
}

bool open_image(Load& load) {
    const char* path = romPath;
    int region = 0;
    load.disc = emu_ProbeCdImage(&region);
    if (load.disc != kNoCdImage) {
        // The game's own settings may force a region, and with it another BIOS.
        emu_ReadGameConfig();
        if (!emu_LocateBios(VexaRegionForce ? VexaRegionForce : region, &path)) return false;
    }
    if (is_savestate(path)) return refuse(kNotARom);
    load.image_path = path;
    load.file.reset(VexaMediaOpen(path));
    return load.file || refuse("Failed to open rom.");
}

bool read_image(Load& load) {
    // The hardware decides the kind of buffer, and a BIOS started alone attaches the Sega CD.
    const uint32_t running_hardware = std::exchange(VexaHardware, load.disc == kNoCdImage ? 0 : kHardwareCd);
    uint8_t* image = nullptr;
    const bool read = VexaCartLoad(load.file.get(), &image, &load.size) == 0;
    load.hardware = std::exchange(VexaHardware, running_hardware);
    load.image.reset(image);
    load.file.reset();

    if (!read) return refuse("VexaCartLoad() failed.");
    return looks_like_a_rom(image, load.size) || refuse(kNotARom);
}

bool insert_image(Load& load) {
    VexaHardware = load.hardware;
    romBuffer = load.image.release();
    if (load.disc == kNoCdImage) emu_ReadGameConfig();
    if (VexaCartInsert(romBuffer, load.size) != 0) return refuse("Failed to load ROM.");
    Vexa.m.frame = 0;
    if (load.disc != kNoCdImage && Insert_CD(romPath, load.disc == kCdImageBin) != 0) {
        return refuse("Insert_CD() failed, invalid CD image?");
    }
    return true;
}

bool replace_game(Load& load) {
    emu_UnloadGame();
    if (insert_image(load)) return true;
    emu_UnloadGame();
    return false;
}

// The previous game stays until the image is known to be one, so a slip in the browser does not end it.
bool load_image(Load& load) {
    if (loadStartedHook) loadStartedHook(load.image_path.c_str());
    const bool loaded = read_image(load) && replace_game(load);
    if (loadFinishedHook) loadFinishedHook();
    return loaded;
}

void start_game(Load& load) {
    running_path = romPath;
    if (!load.patch_file.empty()) VexaCheatLoad(load.patch_file.c_str());
    if (VexaCheatList) {
        VexaCheatReadOriginals();
        VexaCheatApply();
    }
    if (load.movie.file) {
        start_movie(std::move(load.movie));
    } else {
        VexaOptions &= ~kOptionNoVdpFifo;
        show_notice(Vexa.m.pal ? "PAL SYSTEM / 50 FPS" : "NTSC SYSTEM / 60 FPS");
    }
    attach_battery();
    if (front_option(kFrontAutoSaveRam)) saveLoad(1, 1);
}

// The previous game's saves go to its own files, under its own settings.
bool save_previous_game() {
    const std::string requested = romPath;
    emu_RestoreRomPath();
    const bool released = release_battery();
    copy_text(romPath, requested);
    return released;
}

}  // namespace

int emu_ReloadRom() {
    const ConfigSnapshot previous_settings;
    const std::string last_game = currentConfig.lastRomPath;
    Load load;
    if (!(find_game(load) && save_previous_game() && open_image(load) && load_image(load))) {
        previous_settings.restore();
        emu_RestoreRomPath();
        return 0;
    }
    copy_text(currentConfig.lastRomPath, is_bios_path(romPath) ? last_game.c_str() : romPath);
    start_game(load);
    return 1;
}

void emu_UnloadGame() {
    VexaCheatFree();
    stop_movie();
    if (cd_attached() && Vexa.rom) VexaCdUnload();
    VexaHardware &= ~kHardwareCd;
    VexaSaveRam = {};
    Vexa.rom = nullptr;
    Vexa.romsize = 0;
    std::free(std::exchange(romBuffer, nullptr));
    running_path.clear();
}

void emu_DiscSwapped() { running_path = romPath; }

void emu_RestoreRomPath() { copy_text(romPath, running_path); }
