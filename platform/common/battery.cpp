#include "platform/common/battery.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "core/cd/mcd_state.h"
#include "core/machine.h"
#include "core/save_ram.h"
#include "platform/common/engine.h"
#include "platform/common/paths.h"
#include "platform/common/stored_file.h"

namespace {

// What lies beyond the memories in a CD file is kept, up to this length.
constexpr size_t kLongestCdFile = 0x100000;

// The game that was started. romPath follows the discs that go through the tray; this does not.
std::string owner;
// The owner's file holds saves that the memory has never seen.
bool file_unread;

bool has_ram_cartridge() { return cd_attached() && VexaSaveRam.data; }

// The memory as its file holds it.
std::span<uint8_t> battery_memory() {
    if (has_ram_cartridge()) {
        std::memcpy(VexaSaveRam.data.get(), mcd().bram, kBackupRamSize);
        return {VexaSaveRam.data.get(), kRamCartridgeBufferSize};
    }
    if (cd_attached()) return mcd().bram;
    return {VexaSaveRam.data.get(), save_ram_file_size()};
}

std::span<const uint8_t> without_trailing_zeros(std::span<const uint8_t> bytes) {
    while (!bytes.empty() && bytes.back() == 0) bytes = bytes.first(bytes.size() - 1);
    return bytes;
}

std::string file_of(std::string_view game, bool load) {
    const char* folder = cd_attached() ? "brm/" : "srm/";
    const char* suffix = cd_attached() ? ".brm" : ".srm";
    return load ? find_game_file(game, folder, suffix) : emu_MakeGameFileName(game, folder, suffix);
}

// Empty when there is no file; nothing when there is one that cannot be read.
std::optional<std::vector<uint8_t>> stored_for(std::string_view game, size_t limit) {
    const std::string name = file_of(game, true);
    return name.empty() ? std::vector<uint8_t>() : read_stored_file(name, limit);
}

// Saves that were never read are not ours to overwrite.
bool set_unread_file_aside() {
    const std::string name = file_of(owner, false);
    if (!file_unread || access(name.c_str(), F_OK) != 0) return true;
    const auto stored = read_stored_file(name, kLongestCdFile);
    return stored && replace_file(name + ".bak", *stored);
}

bool replace_owners_file(std::span<const uint8_t> contents) {
    if (!set_unread_file_aside() || !replace_file(file_of(owner, false), contents)) return false;
    file_unread = false;
    return true;
}

// A disc swapped in gets the backup RAM under its own name too, unless it has different saves of its own.
void share_with_swapped_disc(const std::vector<uint8_t>& previous, std::span<const uint8_t> contents) {
    const std::string name = file_of(romPath, false);
    if (name == file_of(owner, false)) return;
    const auto its_own = stored_for(romPath, kLongestCdFile);
    if (its_own && (its_own->empty() || *its_own == previous)) replace_file(name, contents);
}

bool write_backup_ram(std::span<const uint8_t> used) {
    const auto previous = stored_for(owner, kLongestCdFile);
    if (!previous) return false;

    // Without the RAM cartridge in the machine, what the file holds of it stays there.
    std::vector<uint8_t> contents;
    if (!has_ram_cartridge()) {
        contents = *previous;
        std::fill_n(contents.begin(), std::min<size_t>(contents.size(), kBackupRamSize), 0);
    }
    overwrite_start(contents, used);

    if (!replace_owners_file(contents)) return false;
    share_with_swapped_disc(*previous, contents);
    return true;
}

}  // namespace

std::string battery_file_name(bool load) { return file_of(owner, load); }

void attach_battery() {
    owner = romPath;
    file_unread = true;
    VexaSaveRam.changed = 0;
}

bool read_battery(const char* name) {
    const std::span<uint8_t> memory = battery_memory();
    const auto stored = read_stored_file(name, memory.size());
    if (!stored) return false;

    std::copy(stored->begin(), stored->end(), memory.begin());
    if (has_ram_cartridge()) std::memcpy(mcd().bram, VexaSaveRam.data.get(), kBackupRamSize);
    file_unread = false;
    return true;
}

bool write_battery() {
    const std::span<const uint8_t> used = without_trailing_zeros(battery_memory());
    if (used.empty()) return true;
    return cd_attached() ? write_backup_ram(used) : replace_owners_file(used);
}

void load_stored_ram_cartridge() {
    if (!has_ram_cartridge()) return;
    const auto stored = stored_for(owner, kRamCartridgeBufferSize);
    if (!stored) {
        file_unread = true;
    } else if (stored->size() > kBackupRamSize) {
        std::copy(stored->begin() + kBackupRamSize, stored->end(), VexaSaveRam.data.get() + kBackupRamSize);
    }
}
