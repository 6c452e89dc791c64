/*
 * Checks how two paths are built: the name of a file that belongs to a game, and the folder of the
 * running program.
 */
#include "platform/common/paths.h"

#include <gtest/gtest.h>

#include "platform/common/engine.h"

TEST(Paths, GameFilesLoseOnlyAThreeLetterExtension) {
    // The game's own folder is dropped. The two letters of ".md" stay part of the name, and a dot
    // in a folder's name starts no extension.
    const struct {
        const char *game, *prefix, *name;
    } cases[] = {
        {"/roms/Game.gen", "srm/", "srm/Game.srm"},
        {"/roms/Game.md", "srm/", "srm/Game.md.srm"},
        {"a.b.zip", "", "a.b.srm"},
        {"/v1.0/ab", "", "ab.srm"},
    };
    for (const auto& c : cases) EXPECT_EQ(emu_MakeGameFileName(c.game, c.prefix, ".srm"), c.name);
}

TEST(Paths, ProgramFolderEndsAtTheLastSlash) {
    struct {
        std::string program, folder;
    } cases[] = {
        {"/usr/games/vexamond", "/usr/games/"}, {"./vexamond", "./"}, {"/vexamond", "/"}, {"vexamond", ""}};
    for (auto& c : cases) {
        char* arguments[] = {c.program.data(), nullptr};
        mainArgv = arguments;
        EXPECT_EQ(emu_GetProgramDir(), c.folder);
    }
    // The array it pointed to went away with the loop.
    mainArgv = nullptr;
}
