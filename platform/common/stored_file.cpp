#include "platform/common/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/owners.h"
#include "platform/common/paths.h"

namespace {

constexpr char kTemporarySuffix[] = ".tmp";

// A rename would replace a link instead of the file that it leads to.
std::string without_links(const std::string& path) {
    const HeapArray<char> resolved(realpath(path.c_str(), nullptr));
    return resolved ? resolved.get() : path;
}

// A rename would also replace a device, or a file that the player has write-protected.
bool may_replace(const std::string& path) {
    struct stat old;
    if (stat(path.c_str(), &old) != 0) return true;
    return S_ISREG(old.st_mode) && access(path.c_str(), W_OK) == 0;
}

std::string folder_of(const std::string& path) {
    return path.substr(0, path.size() - file_name(path).size());
}

// Always the same name for one file, so that what a power cut leaves behind goes with the next write.
std::string temporary_for(const std::string& path) {
    std::string temporary = folder_of(path);
    temporary += file_name(path).substr(0, NAME_MAX - std::strlen(kTemporarySuffix));
    return temporary + kTemporarySuffix;
}

bool flush_to_disk(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0) return false;
    const bool flushed = fsync(descriptor) == 0;
    return close(descriptor) == 0 && flushed;
}

}  // namespace

std::optional<std::vector<uint8_t>> read_stored_file(const std::string& path, size_t limit) {
    const File file = open_file(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<uint8_t> contents;
    uint8_t piece[4096];
    while (const size_t got =
               std::fread(piece, 1, std::min(sizeof piece, limit - contents.size()), file.get())) {
        contents.insert(contents.end(), piece, piece + got);
    }
    if (std::ferror(file.get())) return std::nullopt;
    return contents;
}

bool replace_file(const std::string& path, const std::function<bool(const char* temporary)>& write) {
    const std::string target = without_links(path);
    if (!may_replace(target)) return false;

    const std::string temporary = temporary_for(target);
    unlink(temporary.c_str());
    if (!write(temporary.c_str()) || !flush_to_disk(temporary) ||
        std::rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // Makes the rename last. Some file systems cannot flush a folder, which is no reason to fail.
    flush_to_disk(folder_of(target) + ".");
    return true;
}

bool replace_file(const std::string& path, std::span<const uint8_t> bytes) {
    return replace_file(path, [bytes](const char* temporary) {
        File file = open_file(temporary, "wb");
        if (!file) return false;
        const bool written =
            bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        return std::fclose(file.release()) == 0 && written;
    });
}

void overwrite_start(std::vector<uint8_t>& contents, std::span<const uint8_t> start) {
    contents.resize(std::max(contents.size(), start.size()));
    std::copy(start.begin(), start.end(), contents.begin());
}
