/*
 * Runs one sequence of reads and seeks over plain, zip and CSO copies of the same bytes, so that a
 * caller need not know which kind it holds. The other tests cover how name and content decide the
 * kind, and what comes back for missing files and for null or unknown handles.
 */
#include "tests/core/media/media_fixture.h"

namespace {

TEST_F(MediaTest, EveryKindReadsAndSeeksAlike) {
    const Bytes image = varied_bytes(0x10000);
    const struct {
        const char* path;
        Bytes file;
        uint32_t kind;
    } cases[] = {
        {"disc.iso", image, kMediaPlain},
        {"stored.zip", zip_file({{"disc.iso", image, ZipMember::kStored}}), kMediaZip},
        {"DEFLATED.ZIP", zip_file({{"disc.iso", image}}), kMediaZip},
        {"a.cso", cso_file(image), kMediaCso},
        {"shifted.CSO", cso_file(image, 4), kMediaCso},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Media media = open(c.path, c.file);
        ASSERT_TRUE(media);
        EXPECT_EQ(media->kind, c.kind);
        EXPECT_EQ(media->size, image.size());

        EXPECT_EQ(read(media, 32), part(image, 0, 32));
        EXPECT_EQ(seek(media, 40000), 40000);
        // 9000 bytes cross several of the 2048-byte blocks of a CSO, and the 100 bytes from 4048
        // cross the boundary at 4096.
        EXPECT_EQ(read(media, 9000), part(image, 40000, 9000));
        EXPECT_EQ(seek(media, 4048), 4048);
        EXPECT_EQ(read(media, 100), part(image, 4048, 100));
        // The last read ended at 4148, and 4148 + 304 = 4452.
        EXPECT_EQ(seek(media, 304, SEEK_CUR), 4452);
        EXPECT_EQ(read(media, 0), Bytes());
        EXPECT_EQ(read(media, 0x10000), part(image, 4452, 0x10000 - 4452));

        EXPECT_EQ(seek(media, 2048), 2048);  // after meeting the end
        EXPECT_EQ(read(media, 2048), part(image, 2048, 2048));
        seek(media, INT32_MAX);
        EXPECT_EQ(read(media, 1), Bytes());
    }
}

TEST_F(MediaTest, WhatIsNotAnArchiveOpensAsAPlainFile) {
    const Bytes archive = zip_file({{"game.bin", Bytes(100)}});
    EXPECT_EQ(open("1zip", archive)->size, archive.size());  // too short a name to have an extension
    // 500 zero bytes hold no end record, so the extension alone does not make a zip.
    EXPECT_EQ(open("plain.zip", Bytes(500))->size, 500u);
}

TEST_F(MediaTest, ReportsWhatCannotBeOpenedOrClosed) {
    EXPECT_EQ(VexaMediaOpen(nullptr), nullptr);
    EXPECT_EQ(VexaMediaOpen("missing.bin"), nullptr);
    EXPECT_EQ(VexaMediaOpen("missing.cso"), nullptr);
    EXPECT_EQ(VexaMediaClose(nullptr), -1);
    // release() gives up ownership, or the Media would close the same handle a second time.
    EXPECT_EQ(VexaMediaClose(open("game.bin", Bytes(4)).release()), 0);

    Media unknown = open("game.bin", Bytes(4));
    unknown->kind = 9;
    EXPECT_EQ(read(unknown, 4), Bytes());
    EXPECT_EQ(seek(unknown, 0), -1);
    EXPECT_EQ(VexaMediaClose(unknown.release()), -1);
}

}  // namespace
