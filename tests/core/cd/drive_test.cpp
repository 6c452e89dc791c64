/*
 * Checks the drive by writing commands as nibbles and reading its replies. A command acts when it
 * is written, but its reply reaches the registers at the next tick, so ask() does both and returns
 * what is then shown. The first nibble of a reply is the drive's state. That state carries over
 * from one command to the next, so the steps of a test depend on their order.
 */
#include "core/cd/drive.h"

#include <climits>
#include <cstring>
#include <string>

#include "tests/core/cd/cd_console.h"

namespace {

struct Drive : CdConsole {
    // The nine nibbles before the checksum.
    static std::string status() {
        std::string nibbles;
        for (int i = 0; i < 9; ++i) nibbles += "0123456789abcdef"[gate8(0x38 + i) & 0xf];
        return nibbles;
    }

    static std::string ask(std::string_view command) {
        command_drive(command);
        VexaCddTick();
        return status();
    }

    // A data track up to 00:10:00, then twelve audio tracks of a minute each.
    void insert_mixed_disc() {
        insert_disc(600);
        cd.toc.count = 13;
        // Entries 1 to 12 are the audio tracks 2 to 13, and entry 13, at 12:10:00, is the end of
        // the disc.
        for (uint8_t i = 1; i <= 13; ++i) cd.toc.tracks[i].start = {uint8_t(i - 1), 10, 0};
    }
};

TEST_F(Drive, AnswersEachCommand) {
    insert_mixed_disc();
    const struct {
        const char *command, *reply;
        int status;
        bool reading, muted;
    } steps[] = {
        {"0", "000000000", 0x400, false, false},    {"30000500", "120100000", 0x100, true, true},
        {"0", "120100000", 0x100, true, true},      {"30103000", "121200000", 0x100, true, false},
        {"6", "400000000", 0x400, false, true},     {"7", "121200000", 0x100, true, false},
        {"8", "321200000", 0x300, false, false},    {"9", "321200000", 0x10300, false, false},
        {"a", "400001010", 0x400, false, false},    {"40000300", "200000000", 0x400, false, true},
        {"0", "400000000", 0x400, false, true},     {"40001000", "200000000", 0x400, false, false},
        {"2006", "4f0000000", 0x400, false, false}, {"30121000", "12a200000", 0x100, true, false},
        {"1", "000000000", 0x900, false, true},     {"2004", "940113000", 0x900, false, true},
    };
    // Positions are minutes, seconds and frames: 30103000 plays from 10:30:00, which is in track
    // 12, begun at 10:10:00. At the end of the disc, 12:10:00, the reply has a2 in place of a
    // track number.
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << &step - steps);
        EXPECT_EQ(ask(step.command), step.reply);
        EXPECT_EQ(cd.scd.status, step.status);
        EXPECT_EQ(cd.scd.flags, step.reading);
        EXPECT_EQ(gate8(0x36), step.muted);
    }
}

TEST_F(Drive, ReportsPositionsAndTheTrackTable) {
    insert_mixed_disc();
    const struct {
        const char *seek, *report, *reply;
    } cases[] = {
        {"40012374", "2000", "400123740"},   {"40012374", "2001", "410013740"},
        {"40012374", "2002", "420300000"},   {"40000100", "2001", "410000000"},
        {"40000100", "2002", "420100000"},   {"40131000", "2001", "410200000"},
        {"40131000", "2002", "42a200000"},   {"40ff0000", "2000", "409900000"},
        {"40000200", "2003", "431210000"},   {"40000200", "200500", "450002801"},
        {"40000200", "200512", "451010002"}, {"40000200", "200599", "451110003"},
    };
    // At 01:23:74 the head is 00:13:74 into track 3. Past the end, at 13:10:00, the time still
    // counts from the last track's start at 11:10:00, which gives 02:00:00. A track asked for is
    // kept between 1 and 13, so 99 returns the start of track 13 and the last digit of its number.
    for (const auto& c : cases) {
        ask(c.seek);
        EXPECT_EQ(ask(c.report), c.reply) << c.seek << " " << c.report;
    }
}

TEST_F(Drive, WithoutADiscRefusesCommandsAndReportsAnEmptyTable) {
    std::memset(&cd.pcm, 0x11, sizeof cd.pcm);  // what lies before the track table
    for (const char* command : {"30000200", "40000200", "6", "7", "8", "9", "a", "1"}) {
        // Leaves a reply that is not zero, so that the zeros below have to come from the refused
        // command.
        ask("2004");
        EXPECT_EQ(ask(command), "000000000") << command;
        EXPECT_EQ(cd.scd.flags, 0);
    }
    EXPECT_EQ(ask("2001"), "010000000");
    EXPECT_EQ(ask("2003"), "030000000");
    EXPECT_EQ(ask("2004"), "040100000");
    EXPECT_EQ(ask("200507"), "050000801");
}

TEST_F(Drive, ShowsAReplyAtTheNextTickOrOnRequest) {
    insert_disc(1);
    set_gate8(0x33, 0x10);
    command_drive("6");
    EXPECT_EQ(gate16(0x38), 0);
    VexaCddTick();
    EXPECT_EQ(gate16(0x38), 0x0400);
    // The tenth nibble is the checksum, the inverted sum of the others: ~4 & 15 = 11.
    EXPECT_EQ(gate8(0x41), 0x0b);
    EXPECT_EQ(VexaSubCpu.irql, 4);

    ask("1");
    // Takes the interrupt as the CPU would, so that a later one can be told from it.
    VexaSubCpu.irq_ack_callback(4);
    EXPECT_EQ(ask("5"), "000000000");
    EXPECT_EQ(VexaSubCpu.irql, 0);
    // The tick had no reply to show for command 5. Writing bit 2 asks for the status, and the bit
    // is cleared once that is served.
    set_gate8(0x37, 0x07);
    EXPECT_EQ(status(), "900000000");
    EXPECT_EQ(gate8(0x37), 0x03);
    EXPECT_EQ(VexaSubCpu.irql, 4);
}

TEST_F(Drive, EnablingItsInterruptServesAWaitingRequestSilently) {
    cd.s68k_regs[0x37] = 0x04;
    cd.cdd.status = 0x0900;
    set_gate8(0x33, 0x10);
    EXPECT_EQ(status(), "900000000");
    EXPECT_EQ(VexaSubCpu.irql, 0);
}

TEST_F(Drive, TakesTimeToSpinUpAndToSeek) {
    insert_mixed_disc();
    const auto ticks_until_it_moves = [&] {
        int ticks = 0;
        for (const int start = cd.scd.lba; cd.scd.lba == start && ticks < 100; ++ticks) VexaCddTick();
        return ticks;
    };
    ask("40000200");
    command_drive("30015117");  // LBA 8192
    command_drive("30100000");  // a delay that is still running stays
    // Spinning up takes 20 ticks and 8192 sectors at 4096 a tick take 2; the last tick moves the
    // head.
    EXPECT_EQ(ticks_until_it_moves(), 23);
    command_drive("30050000");
    // The head was sent to 44850 and has moved on by one, so it is 22501 sectors from the new
    // target, 22350.
    EXPECT_EQ(ticks_until_it_moves(), 1 + 22501 / 4096);
}

TEST_F(Drive, WindsTenSectorsATickButNotBeforeTheStart) {
    insert_disc(1);
    ask("40000005");
    ask("8");
    // 00:00:05 is sector -145, and the tick adds 10. The controller's header shows the same place
    // as 00:00:15.
    EXPECT_EQ(cd.scd.lba, -135);
    EXPECT_EQ(controller(4, 3), (Bytes{0, 0, 0x15}));
    ask("9");
    VexaCddTick();
    EXPECT_EQ(cd.scd.lba, -150);
}

TEST_F(Drive, SurvivesPositionsAndTracksFromASavestate) {
    insert_mixed_disc();
    for (const int extreme : {INT_MIN, INT_MAX}) {
        for (const char* command : {"2000", "2001", "2002", "30001000", "7", "8", "9"}) {
            cd.scd.lba = cd.scd.track = extreme;
            cd.scd.seek_delay = 0;
            ask(command);
            EXPECT_EQ(cd.scd.reply_pending, 0);
        }
    }
    cd.scd.lba = INT_MIN;
    ask("9");
    EXPECT_EQ(cd.scd.lba, -150);
}

TEST_F(Drive, SwapsDiscsThroughTheTrayHooks) {
    static int openings;
    openings = 0;
    VexaCdTrayOpenHook = [] { ++openings; };
    insert_disc(1);
    EXPECT_EQ(ask("d"), "e00000000");
    EXPECT_EQ(cd.toc.tracks[0].handle, nullptr);
    EXPECT_EQ(ask("0"), "500000000");
    for (const char* command : {"d", "1", "2004", "30000200"}) EXPECT_EQ(ask(command), "500000000");
    // The second open command found the tray open and did not call the hook again.
    EXPECT_EQ(openings, 1);

    EXPECT_EQ(ask("c"), "000000000");
    EXPECT_EQ(cd.scd.status, 0);

    write_file("other.iso", disc_image(75));
    VexaCdTrayCloseHook = []() -> int { return Insert_CD("other.iso", 0) == 0; };
    ask("c");
    // The 75 sectors and the 150 before the first make three seconds.
    EXPECT_EQ(ask("2003"), "930003000");
}

}  // namespace
