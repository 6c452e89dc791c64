/*
 * Checks that replace_file changes a file as a whole: afterwards there is the complete new file
 * or, on failure, the old one. The tests work in a scratch folder and count the files in a
 * directory to find temporary ones left behind. The later tests take names and kinds of files that
 * a plain write and rename would not handle.
 */
#include "platform/common/stored_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/platform/common/full_disk.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

class StoredFile : public testing::Test {
protected:
    // The empty braces make a default directory_iterator, which marks the end.
    static long files_in(const char* path) { return std::distance(fs::directory_iterator(path), {}); }

    ScratchFolder folder;
    const Bytes old = {1, 2, 3};
};

TEST_F(StoredFile, AFullDiskLeavesTheOldFileAndNothingElse) {
    write_file("srm/game.srm", old);
    // The small file fails only when it is closed, the large one while it is written.
    for (const size_t size : {200, 200000}) {
        EXPECT_FALSE(on_full_disk(100, [size] { return replace_file("srm/game.srm", Bytes(size, 7)); }));
        EXPECT_EQ(read_file("srm/game.srm"), old);
        // A second file would be the unfinished new one.
        EXPECT_EQ(files_in("srm"), 1);
    }
}

TEST_F(StoredFile, ClearsAwayWhatAPowerCutLeftBehind) {
    // The leftover is longer than the new contents, so writing over it without cutting it first
    // would leave some of its bytes at the end.
    write_file("srm/game.srm.tmp", Bytes(50, 9));
    EXPECT_TRUE(replace_file("srm/game.srm", old));
    EXPECT_EQ(read_file("srm/game.srm"), old);
    EXPECT_EQ(files_in("srm"), 1);
}

TEST_F(StoredFile, WritesTheLongestNameThatAFileCanHave) {
    // Linux allows 255 bytes in a file name, so a temporary file cannot be named by adding a
    // suffix to this one.
    const std::string name(255, 'n');
    EXPECT_TRUE(replace_file(name, old));
    EXPECT_EQ(read_file(name), old);
}

TEST_F(StoredFile, WritesThroughALink) {
    write_file("card/game.srm", old);
    fs::create_symlink("card/game.srm", "game.srm");
    // Renaming a new file over "game.srm" would replace the link and leave "card/game.srm" as it
    // was.
    EXPECT_TRUE(replace_file("game.srm", Bytes{4}));
    EXPECT_EQ(read_file("card/game.srm"), Bytes{4});
}

TEST_F(StoredFile, ReplacesOnlyOrdinaryFiles) {
    ASSERT_EQ(mkfifo("pipe", 0666), 0);
    // Opening a pipe for writing normally waits for a reader, and there is none, so a plain open
    // would hang here.
    EXPECT_FALSE(replace_file("pipe", old));
    EXPECT_TRUE(fs::is_fifo("pipe"));
}

}  // namespace
