/*
 * Checks the track table that inserting an image yields, and the sectors that come back through
 * the read-ahead buffer. A stub player stands in for the real one, so a track's length follows
 * from its file size and a start shows in started_at. The table counts from 0, and the entry
 * behind the last track marks the end of the disc.
 */
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "core/cd/audio_tracks.h"
#include "core/cd/disc_image.h"
#include "core/cd/drive.h"
#include "core/cd/positions.h"
#include "core/cd/read_ahead.h"
#include "tests/core/cd/cd_console.h"
#include "tests/support/captured_log.h"

namespace {

// A player to take the empty one's place. A file of 1,000 bytes lasts a second; shorter ones are refused.
int started_at;

}  // namespace

int emu_Mp3Bitrate(std::FILE* /*file*/, long size) { return size >= 1000 ? 8 : 0; }
void emu_Mp3StartTrack(std::FILE* /*file*/, int position) { started_at = position; }
int emu_Mp3Position() { return 300; }
void emu_Mp3Mix(int32_t* /*mix*/, int /*length*/, int /*stereo*/) {}

namespace {

using DiscImage = CdConsole;

TEST_F(DiscImage, CountsWholeSectorsAndShowsItsProgress) {
    // The hook is a plain function pointer, so its lambda can capture nothing and needs static
    // storage.
    static std::vector<int> progress;
    progress.clear();
    VexaCdProgressHook = [](int percent) { progress.push_back(percent); };
    write_file("game.bin", Bytes(2352 * 1000 + 100));
    ASSERT_EQ(Insert_CD("game.bin", 1), 0);
    EXPECT_EQ(cd.toc.count, 1);
    // The 100 bytes left over make no sector. The 1000 sectors and the 150 before the first are
    // 1150, or 00:15:25.
    EXPECT_EQ(bytes_of(cd.toc.tracks[1].start), (Bytes{0, 15, 25}));
    ASSERT_EQ(progress.size(), 100);
    EXPECT_EQ(progress[0] + progress[1] + progress[99], 1 + 2 + 100);

    EXPECT_EQ(Insert_CD("missing.iso", 0), -1);
    EXPECT_FALSE(VexaCdDiscLoaded);
    EXPECT_EQ(cd.toc.tracks[0].handle, nullptr);
}

TEST_F(DiscImage, FindsAudioTracksBesideTheImage) {
    write_file("Game01.iso", disc_image(75));
    write_file("Game0102.mp3", Bytes(10));  // opens, so Game02.mp3 is not tried
    write_file("Game02.mp3", Bytes(9000));
    write_file("Game01 - 02.mp3", Bytes(2000));
    write_file("Game05.mp3", Bytes(4000));
    ASSERT_EQ(Insert_CD("Game01.iso", 0), 0);
    ASSERT_EQ(cd.toc.count, 3);
    EXPECT_EQ(VexaTrackStartLba(2), 75);
    // Track 2 lasts two seconds, or 150 sectors, after the image's 75. Game05.mp3 becomes track 3,
    // as missing numbers leave no gap.
    EXPECT_EQ(VexaTrackStartLba(3), 225);
    EXPECT_EQ(bytes_of(cd.toc.tracks[3].start), (Bytes{0, 9, 0}));

    command_drive("30000600");
    // 00:06:00 is 75 sectors into a track of 300, and the player takes its position in 1024ths: 75
    // * 1024 / 300 = 256.
    EXPECT_EQ(started_at, 256);
    EXPECT_TRUE(audio_track_playing());
    remember_audio_position();
    resume_audio_track();
    EXPECT_EQ(started_at, 300);

    started_at = -1;
    cd.m.audio_track = 0xff;
    resume_audio_track();
    cd.scd.track = 101;
    EXPECT_EQ(VexaCdStartAudio(), 1);
    EXPECT_EQ(started_at, -1);
}

TEST_F(DiscImage, StaysInsideTheTrackTableAndTheNameBuffer) {
    for (int number = 0; number < 100; ++number)
        write_file("disc-" + std::to_string(number) + ".mp3", Bytes(1000));
    insert_disc(1);
    EXPECT_EQ(cd.toc.count, 99);
    EXPECT_EQ(cd.toc.tracks[99].handle, nullptr);

    std::string long_path;
    while (long_path.size() < 1100) long_path += "./";
    // The audio files are still in this folder, but their names do not fit behind so long a path;
    // the image opens all the same.
    EXPECT_EQ(Insert_CD((long_path + "disc.iso").c_str(), 0), 0);
    EXPECT_EQ(cd.toc.count, 1);
}

struct ReadAhead : CdConsole {
    static void start(int sectors) {
        VexaCdReadAheadSectors = sectors;
        VexaCdReadAheadInit();
    }

    static Bytes read(int lba) {
        // A read that left the buffer untouched would show as 0xee.
        Bytes data(2048, 0xee);
        VexaCdReadAheadRead(data.data(), lba);
        return data;
    }
};

TEST_F(ReadAhead, DeliversTheRightSectorInAnyOrder) {
    for (const bool raw : {false, true}) {
        insert_disc(200, raw);
        for (const int run : {0, 1, 2, 64}) {
            start(run);
            for (const int lba : {100, 163, 90, 99, 100, 153, 154, 199, 150, 198, 199, 0, 1, 2}) {
                EXPECT_EQ(read(lba), sector_data(lba))
                    << "raw " << raw << ", run " << run << ", sector " << lba;
            }
            // Runs of 64 miss at the first 100, at 90, 154, 150 and 0, which leaves 9 hits in 14
            // reads. Runs of 2 hit at the second 100, which came with 99, and at 154, the second
            // 199 and 1.
            EXPECT_EQ(VexaCdReadAheadHits, run == 64 ? 9 : run == 2 ? 4 : 0);
        }
    }
}

TEST_F(ReadAhead, AnnouncesLongRunsAndLogsItsHits) {
    static std::string messages;
    messages.clear();
    VexaMessageHook = [](const char* text) { messages += text; };
    insert_disc(128);
    start(64);
    for (int lba = 0; lba < 128; ++lba) read(lba);
    const CapturedLog log;
    VexaCdReadAheadFree();
    // Sectors 0 and 64 miss, and each brings in the 63 after it.
    EXPECT_TRUE(log.contains("CD buffer hits: 126/128 (98%)\n\n"));
    EXPECT_EQ(read(5), sector_data(5));

    start(512);
    read(10);
    read(5);
    EXPECT_EQ(messages, "Buffering data...");
}

TEST_F(ReadAhead, AnUnreadableSectorIsZerosAndIsTriedAgain) {
    for (const bool raw : {false, true}) {
        for (const int run : {0, 8}) {
            SCOPED_TRACE(testing::Message() << "raw " << raw << ", run " << run);
            const char* name = raw ? "disc.bin" : "disc.iso";
            insert_disc(32, raw);
            start(run);
            read(0);
            // Cuts the file inside sector 18, so a run of 8 from sector 16 gets two whole sectors.
            ASSERT_EQ(truncate(name, 18 * (raw ? 2352 : 2048) + 1000), 0);
            EXPECT_EQ(read(16), sector_data(16));
            for (const int lba : {19, 18, 32, -1, INT_MAX, INT_MIN}) EXPECT_EQ(read(lba), Bytes(2048)) << lba;

            read(18);
            write_file(name, disc_image(32, raw));
            // The failed read must not count as buffered, or its zeros would come back here.
            EXPECT_EQ(read(18), sector_data(18));
        }
    }
}

TEST_F(ReadAhead, ForgetsTheDiscThatWasTakenOut) {
    insert_disc(8);
    start(8);
    read(0);
    write_file("other.iso", Bytes(8 * 2048, 0x77));
    ASSERT_EQ(Insert_CD("other.iso", 0), 0);
    // Sector 1 of the old disc was buffered by the read of sector 0.
    EXPECT_EQ(read(1), Bytes(2048, 0x77));
}

}  // namespace
