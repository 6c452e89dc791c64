/*
 * Saves and loads a game's states and save RAM, and keeps track of save RAM that still has to
 * reach the disk. saveLoad leads either to VexaStateScan for a state or to the battery functions
 * for save RAM. A state is read and written through the shared area function pointers, so they
 * must suit the kind of file before a scan starts and until the file is closed. States are
 * replaced through a temporary file, so a failed scan leaves the old one in place.
 */
#include "platform/common/save_files.h"

#include <zlib.h>

#include <cstdio>
#include <string>

#include "core/machine.h"
#include "core/save_ram.h"
#include "core/savestate.h"
#include "platform/common/battery.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "platform/common/notice.h"
#include "platform/common/paths.h"
#include "platform/common/stored_file.h"

int stateSlot;

namespace {

// Several times a Sega CD's state.
constexpr z_off_t kLongestState = 0x800000;

constexpr std::string_view kWriteFailed = "Failed to write SRAM/BRAM.";

std::string save_file_name;
bool loss_announced;

std::FILE* plain(void* file) { return static_cast<std::FILE*>(file); }
gzFile gzip_file(void* file) { return static_cast<gzFile>(file); }

bool gzip_failed(void* file) {
    int error = Z_OK;
    gzerror(gzip_file(file), &error);
    return error != Z_OK;
}

// In both kinds of stream, closing also reports a write that failed earlier.
void use_plain_streams() {
    areaRead = [](void* buffer, size_t size, size_t count, void* file) {
        return std::fread(buffer, size, count, plain(file));
    };
    areaWrite = [](const void* buffer, size_t size, size_t count, void* file) {
        return std::fwrite(buffer, size, count, plain(file));
    };
    areaEof = [](void* file) { return std::feof(plain(file)); };
    areaSeek = [](void* file, long offset, int whence) { return std::fseek(plain(file), offset, whence); };
    areaClose = [](void* file) {
        // Asked before fclose, after which the stream may no longer be touched.
        const bool failed = std::ferror(plain(file));
        return std::fclose(plain(file)) != 0 || failed ? -1 : 0;
    };
}

size_t emu_GzReadAdapter(void* buffer, size_t size, size_t count, void* file) {
    return gzfread(buffer, size, count, gzip_file(file));
}

size_t emu_GzWriteAdapter(const void* buffer, size_t size, size_t count, void* file) {
    return gzfwrite(buffer, size, count, gzip_file(file));
}

void use_gzip_streams() {
    areaRead = emu_GzReadAdapter;
    areaWrite = emu_GzWriteAdapter;
    // A stream that breaks off has not reached its end.
    areaEof = [](void* file) { return gzip_failed(file) ? 0 : gzeof(gzip_file(file)); };
    areaSeek = [](void* file, long offset, int whence) {
        // gzseek returns the new position; callers get 0 or -1 as from fseek.
        return gzseek(gzip_file(file), offset, whence) < 0 ? -1 : 0;
    };
    areaClose = [](void* file) {
        const bool failed = gzip_failed(file);
        return gzclose(gzip_file(file)) != Z_OK || failed ? -1 : 0;
    };
}

bool is_gzip_name(std::string_view name) { return name.ends_with(".gz"); }

std::string state_file_name(int slot, bool load) {
    // Slot 0 has no number: slot 3 with gzip gives .3.mds.gz, slot 0 gives .mds.gz. A slot out of
    // range shares the name of slot 0.
    const std::string plain_suffix =
        slot > 0 && slot < kStateSlots ? "." + std::to_string(slot) + ".mds" : ".mds";
    const bool gzip = front_option(kFrontGzipStates);
    const std::string suffix = gzip ? plain_suffix + ".gz" : plain_suffix;
    if (!load) return emu_MakeGameFileName(romPath, "mds/", suffix);

    const std::string name = find_game_file(romPath, "mds/", suffix);
    // With gzip on, a state saved without it is still found; with gzip off, .gz files are not
    // looked for.
    return name.empty() && gzip ? find_game_file(romPath, "mds/", plain_suffix) : name;
}

// Damage shows only in the checksum at the very end, which the core does not read far enough to meet.
bool gzip_is_intact(void* file) {
    char piece[4096];
    // Reading to the end makes zlib compare the checksum. The position counts unpacked bytes, so a
    // small file that inflates past the limit is given up.
    while (gzread(gzip_file(file), piece, sizeof piece) > 0) {
        if (gztell(gzip_file(file)) > kLongestState) return false;
    }
    // The rewind lets the core's scan start at the first byte.
    return !gzip_failed(file) && gzrewind(gzip_file(file)) == 0;
}

bool load_state(const char* name) {
    void* file = emu_OpenState(name);
    if (!file) return false;
    const bool intact = !is_gzip_name(name) || gzip_is_intact(file);
    const bool loaded = intact && VexaStateScan(kStateLoad, file) == 0;
    areaClose(file);
    Vexa.m.paletteDirty = kPaletteWritten;
    return loaded;
}

bool save_state(const char* name) {
    // Decided from the final name, because the temporary one ends in .tmp.
    const bool gzip = is_gzip_name(name);
    emu_SetStateStreams(gzip);
    return replace_file(name, [gzip](const char* temporary) {
        void* file = gzip ? static_cast<void*>(gzopen(temporary, "wb9")) : std::fopen(temporary, "wb");
        if (!file) return false;
        const bool saved = VexaStateScan(kStateSave, file) == 0;
        // The close comes first in the test so that it runs even when the scan failed.
        return areaClose(file) == 0 && saved;
    });
}

bool save_or_load_state(bool load) {
    const char* name = emu_SaveFileName(load, 0, stateSlot);
    if (!name) {
        show_notice("LOAD FAILED (missing file)");
        return false;
    }
    if (load) {
        const bool loaded = load_state(name);
        show_notice(loaded ? "GAME LOADED  " : "LOAD FAILED  ");
        return loaded;
    }
    const bool saved = save_state(name);
    show_notice(saved ? "GAME SAVED   " : "SAVE FAILED  ");
    return saved;
}

bool write_if_pending() {
    if (!battery_pending()) return true;
    if (saveLoad(0, 1) != 0) return false;
    // Cleared only after a successful write, so that a failure leaves the save RAM pending.
    VexaSaveRam.changed = 0;
    if (menuMessage == kWriteFailed) menuMessage[0] = '\0';
    return true;
}

}  // namespace

int saveLoad(int load, int sram) {
    if (!sram) return save_or_load_state(load) ? 0 : -1;
    if (!load) return write_battery() ? 0 : -1;
    const char* name = emu_SaveFileName(load, sram, stateSlot);
    return name && read_battery(name) ? 0 : -1;
}

const char* emu_SaveFileName(int load, int sram, int slot) {
    save_file_name = sram ? battery_file_name(load) : state_file_name(slot, load);
    return save_file_name.empty() ? nullptr : save_file_name.c_str();
}

// Bypasses emu_SaveFileName, whose last result therefore stays valid.
int emu_SlotUsed(int slot) { return !state_file_name(slot, true).empty(); }

void emu_SetStateStreams(int gzip) {
    if (gzip) {
        use_gzip_streams();
    } else {
        use_plain_streams();
    }
}

void* emu_OpenState(const char* name) {
    const bool gzip = is_gzip_name(name);
    emu_SetStateStreams(gzip);
    return gzip ? static_cast<void*>(gzopen(name, "rb")) : std::fopen(name, "rb");
}

bool battery_pending() { return front_option(kFrontAutoSaveRam) && VexaSaveRam.changed; }

bool flush_battery() {
    // Makes the next failure in release_battery refuse again.
    loss_announced = false;
    if (write_if_pending()) return true;
    copy_text(menuMessage, kWriteFailed);
    return false;
}

bool release_battery() {
    // On a first failure released is false and loss_announced becomes true. On a second one in a
    // row loss_announced makes released true and is reset, so the game may go without its save RAM
    // written.
    const bool released = write_if_pending() || loss_announced;
    loss_announced = !released;
    if (!released) copy_text(menuMessage, "SRAM not saved. Load again to drop it.");
    return released;
}
