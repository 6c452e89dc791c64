/*
 * Lists a folder for the file browser and works out what a chosen entry leads to. open has scandir
 * filter and sort the names and copies them into entries; choose then turns an index into a type
 * and a path. Where the directory listing does not tell the type, stat decides, and it follows
 * links.
 */
#include "platform/device/menu/folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/owners.h"
#include "platform/common/paths.h"

namespace {

constexpr std::string_view kHiddenEndings[] = {".mp3", ".MP3", ".srm", ".brm", "s.gz", ".mds", "bcfg",
                                               ".txt", ".htm", "html", ".jpg", ".gpe", ".cue"};

// entries is replaced only after a successful read, so a failed one keeps the old list. scandir
// allocates the array and each entry separately, and both are freed here.
bool scan(const std::string& path, std::vector<FolderEntry>& entries) {
    dirent** found = nullptr;
    const int count = scandir(path.c_str(), &found, menu_browser_filter, menu_browser_order);
    if (count < 0) return false;
    const HeapArray<dirent*> list(found);
    entries.clear();
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<dirent, HeapFreer> entry(list[i]);
        entries.push_back({entry->d_name, entry->d_type});
    }
    return true;
}

// /roms// gives /roms, and / gives an empty string.
std::string without_closing_slashes(const std::string& path) {
    return path.substr(0, path.find_last_not_of('/') + 1);
}

// /roms/md/ gives /roms; /roms and a name without a slash give /.
std::string parent_of(const std::string& path) {
    const size_t slash = without_closing_slashes(path).rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

mode_t mode_of(const std::string& path) {
    struct stat status;
    // 0 matches neither a file nor a folder.
    return stat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// Asks before it tries, because opening a pipe or a device can block for ever.
bool is_readable_file(const std::string& path) {
    return S_ISREG(mode_of(path)) && emu_FileExists(path.c_str());
}

}  // namespace

int menu_browser_filter(const dirent* entry) {
    if (!entry) return 0;
    const std::string_view name = entry->d_name;
    const auto hides = [name](std::string_view ending) {
        // Longer, not equal: a file named just .txt is still shown.
        return name.size() > ending.size() && name.ends_with(ending);
    };
    // The entry .. is kept, because choose turns it into the way up.
    return name != "." && std::none_of(std::begin(kHiddenEndings), std::end(kHiddenEndings), hides);
}

int menu_browser_order(const dirent** a, const dirent** b) {
    // A link to a folder sorts among the files.
    const bool a_is_folder = (*a)->d_type == DT_DIR;
    const bool b_is_folder = (*b)->d_type == DT_DIR;
    if (a_is_folder != b_is_folder) return a_is_folder ? -1 : 1;
    return std::strcmp((*a)->d_name, (*b)->d_name);
}

bool Folder::open(const std::string& wanted) {
    for (const std::string& candidate : {wanted, std::string("/")}) {
        if (!scan(candidate, entries)) continue;
        path = candidate;
        return true;
    }
    std::perror("scandir");
    std::printf("dir: %s\n", wanted.c_str());
    return false;
}

int Folder::index_of(const std::string& name) const {
    for (int index = 0; index < size(); ++index) {
        if (entries[index].name == name) return index;
    }
    return 0;
}

Choice Folder::choose(int index) const {
    if (index < 0 || index >= size()) return {};
    const FolderEntry& entry = entries[index];
    if (entry.name == "..") return {DT_DIR, parent_of(path)};
    const std::string joined = path + "/" + entry.name;
    if (entry.type == DT_REG || is_readable_file(joined)) return {DT_REG, joined};
    if (entry.type == DT_DIR || is_folder(joined)) {
        // The slashes are trimmed first so that entering roms from / gives /roms, not //roms.
        return {DT_DIR, without_closing_slashes(path) + "/" + entry.name};
    }
    return {DT_UNKNOWN, joined};
}

bool is_folder(const std::string& path) { return S_ISDIR(mode_of(path)); }
