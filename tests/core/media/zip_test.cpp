/*
 * Builds small zip archives in memory, spoils chosen fields and checks which member opens, what is
 * printed and how it reads. open_archive() catches the text of one open, and printed keeps it
 * until the next call. A broken end record or directory position falls back to a plain file, but
 * once the directory has been read, a bad or unsuitable entry means that nothing opens.
 */
#include "core/machine.h"
#include "core/words.h"
#include "tests/core/media/media_fixture.h"

namespace {

struct Zip : MediaTest {
    // Opens the archive as a.zip, and keeps what that prints.
    Media open_archive(const Bytes& file) {
        testing::internal::CaptureStdout();
        Media media = open("a.zip", file);
        printed = testing::internal::GetCapturedStdout();
        return media;
    }

    const Bytes data = varied_bytes(300);
    std::string printed;
};

// from_end counts back from the end of the file, so the offsets used below hold only for an
// archive without a comment after its end record.
template <typename Field>
Bytes with_field(Bytes file, size_t from_end, Field value) {
    store_le(&file[file.size() - from_end], value);
    return file;
}

TEST_F(Zip, TakesTheFirstMemberThatLooksLikeAnImage) {
    // The last three letters decide, in either case and without a dot, if the name has more than
    // four: robin passes, xbin does not. At 0x20000 bytes even the name x will do.
    const struct {
        const char* name;
        uint32_t size;
        bool taken;
    } cases[] = {
        {"game.GEN", 10, true},         {"a.smd", 10, true},  {"robin", 10, true}, {"xbin", 10, false},
        {"readme.txt", 0x1ffff, false}, {"x", 0x20000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZipMember member(c.name, Bytes(c.size));
        // The second member has 300 bytes, unlike the first, so the size tells which one was
        // opened.
        EXPECT_EQ(open_archive(zip_file({member, {"last.iso", data}}))->size, c.taken ? c.size : data.size());
        EXPECT_EQ(open_archive(zip_file({member})) != nullptr, c.taken);
    }
}

TEST_F(Zip, FindsTheLastEndRecordBehindAnyComment) {
    ZipMember member("game.bin", data);
    member.local_extra = zip_file({});  // an earlier end record, and a length that the directory lacks
    const std::string retry = "Retry reading of zip ecd for ";
    // The end record takes 22 bytes: 1002 + 22 = 1024 fits the first search, and one byte more
    // calls for 2048. With 1003 both end records lie in that wider stretch, so the later one must
    // win.
    const struct {
        size_t comment;
        std::string printed;
    } cases[] = {
        {1002, ""},
        {1003, retry + "2048 bytes\n"},
        {2010, retry + "2048 bytes\n"},
        {4000, retry + "2048 bytes\n" + retry + "4096 bytes\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(read(open_archive(zip_file({member}, std::string(c.comment, 'c'))), 1000), data);
        EXPECT_EQ(printed, c.printed);
    }
}

TEST_F(Zip, SaysWhyAnArchiveIsRefused) {
    const Bytes good = zip_file({{"game.bin", data}});
    constexpr size_t kEnd = 22;               // where the end record starts, counted from the end
    // An entry has 46 fixed bytes and then the 8 of game.bin. kEntry - 28 is thus the field at
    // offset 28, the length of the name.
    constexpr size_t kEntry = kEnd + 46 + 8;  // and the directory's entry
    const struct {
        Bytes file;
        bool opens_plain;
        const char* message;
    } cases[] = {
        {{}, true, "ERROR_CORRUPT: Empty file"},
        {Bytes(5), true, "ERROR_CORRUPT: Reading ECD (end of central directory)"},
        {part(good, 0, good.size() - 1), true, "ERROR_CORRUPT: Reading ECD (end of central directory)"},
        {zip_file({}), true, "ERROR_UNSUPPORTED: Cannot span disks"},
        {with_field<uint16_t>(good, kEnd - 4, 1), true, "ERROR_UNSUPPORTED: Cannot span disks"},
        {with_field(good, kEnd - 12, UINT32_MAX), true, "ERROR_CORRUPT: Reading central directory"},
        {with_field(good, kEnd - 16, UINT32_MAX), true, "ERROR_CORRUPT: Reading central directory"},
        {with_field(good, kEnd - 12, 20), false, "ERROR_CORRUPT: Invalid filename length in directory"},
        {with_field<uint16_t>(good, kEntry - 28, 9), false,
         "ERROR_CORRUPT: Invalid filename length in directory"},
        {with_field(good, kEntry - 42, UINT32_MAX), false, "ERROR_CORRUPT: Reading header"},
        {with_field<uint16_t>(good, kEntry - 10, 0), false,
         "ERROR_CORRUPT: Wrong uncompressed size in store compression"},
        {with_field<uint16_t>(good, kEntry - 10, 12), false,
         "ERROR_UNSUPPORTED: Compression method unsupported"},
        {with_field<uint8_t>(good, kEntry - 6, 45), false, "ERROR_UNSUPPORTED: Version too new"},
        {with_field<uint8_t>(good, kEntry - 7, 3), false, "ERROR_UNSUPPORTED: OS not supported"},
        {with_field<uint16_t>(good, kEntry - 34, 1), false, "ERROR_UNSUPPORTED: Cannot span disks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Media media = open_archive(c.file);
        EXPECT_EQ(printed, std::string("a.zip: ") + c.message + "\n");
        EXPECT_EQ(media != nullptr, c.opens_plain);
        EXPECT_TRUE(!media || media->kind == kMediaPlain);
    }
}

TEST_F(Zip, AMemberStartsAgainAfterItsEnd) {
    for (const uint16_t method : {ZipMember::kStored, ZipMember::kDeflated}) {
        const Media media = open_archive(zip_file({{"game.bin", data, method}}));
        EXPECT_EQ(read(media, 302), data);
        EXPECT_EQ(read(media, 10), part(data, 0, 10));
        EXPECT_EQ(seek(media, 0, SEEK_END), -1);
        // The position is 10 here, so -11 would land before the start, and INT32_MAX more would
        // overflow an int.
        EXPECT_EQ(seek(media, -11, SEEK_CUR), -1);
        EXPECT_EQ(seek(media, INT32_MAX, SEEK_CUR), -1);
    }
}

TEST_F(Zip, DamageAtTheStartFailsReadsAndSeeks) {
    ZipMember member("game.bin", data);
    member.packed[0] = 0x07;  // no such type of block
    const Media media = open_archive(zip_file({member}));
    uint8_t byte;
    // Called directly, since read() would turn the -1 into an empty result.
    EXPECT_EQ(VexaMediaRead(&byte, 1, media.get()), -1);
    EXPECT_EQ(seek(media, 0), -1);
}

TEST_F(Zip, AnnouncesSeeksThatInflateALongStretch) {
    const Media media = open_archive(zip_file({{"disc.iso", Bytes(0x680000), ZipMember::kStored}}));
    // Static, so that the lambda can reach it without a capture.
    static std::string shown;
    VexaMessageHook = [](const char* text) { shown = text; };
    // A forward seek inflates from the present position, a backward one from the start. The notice
    // needs more than 0x600000 bytes: going back to 0x608000 takes that many from 0, but 0x600064
    // from 100 is exactly the limit.
    const struct {
        int offset;
        bool slow;
    } steps[] = {{0x600001, true}, {0x610000, false}, {0x608000, true}, {100, false}, {0x600064, false}};
    for (const auto& step : steps) {
        shown.clear();
        EXPECT_EQ(seek(media, step.offset), step.offset);
        EXPECT_EQ(shown, step.slow ? "Decompressing data..." : "") << step.offset;
    }
    // The hook is global and would otherwise outlive this test.
    VexaMessageHook = nullptr;
}

}  // namespace
