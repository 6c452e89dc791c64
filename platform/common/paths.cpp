/*
 * Derives file names from a game's path by plain text work; only emu_FileExists touches the disk,
 * by opening the file. find_game_file builds its candidates with emu_MakeGameFileName and returns
 * the first that opens.
 */
#include "platform/common/paths.h"

#include <cctype>

#include "core/owners.h"
#include "platform/common/engine.h"

namespace {

constexpr size_t kExtensionLength = 4;  // with its dot
constexpr size_t kLongestGameName = 503;

std::string_view last_four(std::string_view text) {
    return text.size() > kExtensionLength ? text.substr(text.size() - kExtensionLength) : text;
}

}  // namespace

int emu_FileExists(const char* path) { return open_file(path, "rb") != nullptr; }

std::string_view file_name(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string emu_GetExtension(std::string_view path) {
    std::string extension(last_four(path));
    for (char& letter : extension)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return extension;
}

std::string emu_MakeGameFileName(std::string_view game, std::string_view prefix, std::string_view suffix) {
    std::string name(prefix);
    name += file_name(game);
    // The cut comes before the extension is looked for, so a name that is too long loses its end
    // first.
    if (name.size() > kLongestGameName) name.resize(kLongestGameName);
    // roms/game.bin with mds/ and .mds gives mds/game.mds, while game.md keeps its ending because
    // its last four characters start with e.
    if (name.size() >= kExtensionLength && last_four(name).front() == '.') {
        name.resize(name.size() - kExtensionLength);
    }
    name += suffix;
    return name;
}

std::string find_game_file(std::string_view game, std::string_view folder, std::string_view suffix) {
    for (const std::string_view prefix : {folder, std::string_view()}) {
        std::string name = emu_MakeGameFileName(game, prefix, suffix);
        if (emu_FileExists(name.c_str())) return name;
    }
    return {};
}

std::string emu_GetProgramDir() {
    // A program started as ./bin/game gives ./bin/ here.
    const std::string_view program = mainArgv && mainArgv[0] ? mainArgv[0] : "";
    return std::string(program.substr(0, program.size() - file_name(program).size()));
}
