/*
 * Builds real folders and checks which entries are listed and where choosing one leads.
 * Folder::open fills the entries, index_of finds one by name, and choose turns it into a path and
 * a type. The scratch folder has to be made first, since the files in it are created by relative
 * names.
 */
#include "platform/device/menu/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/files.h"

namespace {

TEST(Folder, ListsFoldersFirstAndHidesWhatIsNeverLoaded) {
    const ScratchFolder scratch;
    for (const char* name :
         {"b.bin", "Z.bin", "save.mds", "save.MDS", "a.mds.gz", "a.vbcfg", ".txt", "z/x", "(a)/x"}) {
        write_text(name, "");
    }
    Folder folder;
    ASSERT_TRUE(folder.open(scratch.path()));
    std::string names;
    for (const FolderEntry& entry : folder.entries) names += entry.name + " ";
    // Names sort by byte value, so capitals come before small letters. Hiding minds the case too:
    // save.mds is left out but save.MDS stays.
    EXPECT_EQ(names, "(a) .. z .txt Z.bin b.bin save.MDS ");
}

TEST(Folder, PathsLeadUpAndDown) {
    const struct {
        const char* path;
        FolderEntry entry;
        const char* expected;
    } cases[] = {
        {"/roms/genesis/", {"..", DT_DIR}, "/roms"},
        {"/roms", {"..", DT_DIR}, "/"},
        {"/", {"..", DT_UNKNOWN}, "/"},
        {"/", {"roms", DT_DIR}, "/roms"},
        {"/roms", {"x.zip", DT_REG}, "/roms/x.zip"},
    };
    for (const auto& c : cases) {
        const Folder folder{c.path, {c.entry}};
        EXPECT_EQ(folder.choose(0).path, c.expected);
    }
    // Choosing from an empty list is allowed and yields an unknown type.
    EXPECT_EQ(Folder().choose(0).type, DT_UNKNOWN);
}

TEST(Folder, OneThatCannotBeListedGivesWayToTheRootWithItsPaths) {
    const ScratchFolder scratch;
    Folder folder;
    ASSERT_TRUE(folder.open(scratch.path() + "/gone"));
    EXPECT_EQ(folder.choose(folder.index_of("etc")).path, "/etc");
}

TEST(Folder, LinksAreFollowedAndPipesLeftAlone) {
    const ScratchFolder scratch;
    write_text("real/game.bin", "x");
    // symlink returns 0 or -1, so the combined value is 0 just when all three links were made.
    ASSERT_EQ(symlink("real", "to_folder") | symlink("real/game.bin", "to_file") | symlink("gone", "broken"),
              0);
    ASSERT_EQ(mkfifo("pipe", 0666), 0);
    Folder folder;
    ASSERT_TRUE(folder.open(scratch.path()));
    const std::pair<const char*, int> cases[] = {
        {"to_folder", DT_DIR}, {"to_file", DT_REG}, {"broken", DT_UNKNOWN}, {"pipe", DT_UNKNOWN}};
    for (const auto& [name, type] : cases) EXPECT_EQ(folder.choose(folder.index_of(name)).type, type) << name;
}

}  // namespace
