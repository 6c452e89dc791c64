/*
 * Gives a test a folder of its own and whole-file reading and writing. Relative paths land in the
 * folder because it becomes the current directory. Failed writes and short reads end the process.
 */
#include "tests/support/files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/owners.h"

namespace fs = std::filesystem;

namespace {

// Call it while errno still tells of the failure. abort runs no destructors, so a scratch folder
// stays on disk.
[[noreturn]] void give_up(const std::string& path) {
    std::perror(path.c_str());
    std::abort();
}

}  // namespace

ScratchFolder::ScratchFolder()
    : path_(fs::temp_directory_path() / "vexamond-XXXXXX"), previous_(fs::current_path()) {
    // mkdtemp replaces the six X characters inside path_ itself.
    if (!mkdtemp(path_.data())) give_up(path_);
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    fs::current_path(previous_);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void write_file(const std::string& path, const Bytes& bytes) {
    // A bare name such as "a.bin" has an empty parent; the absolute path always names a folder.
    fs::create_directories(fs::absolute(path).parent_path());
    const File file = open_file(path.c_str(), "wb");
    // The data counts as one item, so the result is 1 or 0. Empty data is skipped, since it would
    // also give 0.
    if (!file || (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, file.get()) != 1)) {
        give_up(path);
    }
}

void write_text(const std::string& path, std::string_view text) {
    write_file(path, Bytes(text.begin(), text.end()));
}

Bytes read_file(const std::string& path) {
    const File file = open_file(path.c_str(), "rb");
    if (!file) return {};
    Bytes bytes(fs::file_size(path));
    if (!bytes.empty() && std::fread(bytes.data(), bytes.size(), 1, file.get()) != 1) give_up(path);
    return bytes;
}

std::string read_text(const std::string& path) {
    const Bytes bytes = read_file(path);
    return {bytes.begin(), bytes.end()};
}

bool file_exists(const std::string& path) { return fs::exists(path); }
