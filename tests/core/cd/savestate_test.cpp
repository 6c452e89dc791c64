/*
 * Saves and loads Mega-CD states through a Stream in memory and checks the file's bytes, the log
 * and the machine. The fixture points the area callbacks at Stream, which save() and load() hand
 * to the code under test. A state is a 12-byte header and then chunks, each with an id byte, a
 * 32-bit length and its data; tests build partial and broken files from kHeader, chunk_head() and
 * chunk(). Word RAM is stored as one joined image, so several tests fill both 1M banks and check
 * that they survive.
 */
#include "core/savestate.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "core/cd/drive.h"
#include "core/words.h"
#include "tests/core/cd/cd_console.h"
#include "tests/support/captured_log.h"

namespace {

// Like a plain file, it notices its end only when a read meets it.
struct Stream {
    Bytes bytes;
    size_t position = 0;
    bool at_end = false;
    // The number of writes that still succeed. At -1 the countdown is already past 0, so no write
    // fails.
    int writes_until_failure = -1;

    static Stream& of(void* file) { return *static_cast<Stream*>(file); }

    // Takes count as a number of bytes, so it fits only callers that pass a size of 1.
    static size_t read(void* buffer, size_t /*size*/, size_t count, void* file) {
        Stream& s = of(file);
        const size_t given = std::min(count, s.bytes.size() - s.position);
        std::copy_n(s.bytes.begin() + s.position, given, static_cast<uint8_t*>(buffer));
        s.position += given;
        s.at_end = given < count;
        return given;
    }

    static size_t write(const void* buffer, size_t /*size*/, size_t count, void* file) {
        if (of(file).writes_until_failure-- == 0) return count - 1;
        const auto* first = static_cast<const uint8_t*>(buffer);
        of(file).bytes.insert(of(file).bytes.end(), first, first + count);
        return count;
    }

    static int seek(void* file, long offset, int whence) {
        const size_t from = whence == SEEK_SET ? 0 : of(file).position;
        // A seek past the end stops there and succeeds; only a later read can tell that data is
        // missing.
        of(file).position = std::min<size_t>(from + offset, of(file).bytes.size());
        return 0;
    }
};

Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Bytes kHeader = {'V', 'e', 'x', 'a', 'S', 'M', 'C', 'D', 0x33, 1, 0, 0};

Bytes chunk_head(uint8_t id, uint32_t length) { return Bytes{id} + bytes_of(length); }
Bytes chunk(uint8_t id, const Bytes& data) { return chunk_head(id, data.size()) + data; }

struct CdSavestate : CdConsole {
    CdSavestate() {
        areaRead = Stream::read;
        areaWrite = Stream::write;
        areaSeek = Stream::seek;
        areaEof = [](void* file) -> int { return Stream::of(file).at_end; };
    }

    static Bytes save() {
        Stream stream;
        EXPECT_EQ(VexaStateScan(kStateSave, &stream), 0);
        return stream.bytes;
    }

    static int load(const Bytes& file, int (*loader)(void*) = VexaCdLoadState) {
        Stream stream{file};
        return loader(&stream);
    }

    Bytes whole_machine() const {
        return bytes_of(Vexa) + bytes_of(cd) + bytes_of(VexaCpu) + bytes_of(VexaSubCpu);
    }

    static void fill_both_banks() {
        // Selects 1M mode with the main CPU on bank 1 and the sub CPU on bank 0.
        set_gate8(0x03, 0x05);
        VexaCdMainWrite32(0x210000, 0x11112222);
        VexaCdSubWrite32(0x0d0000, 0x33334444);
    }

    static void expect_both_banks() {
        EXPECT_EQ(VexaCdMainRead32(0x210000), 0x11112222);
        EXPECT_EQ(VexaCdSubRead32(0x0d0000), 0x33334444);
    }
};

TEST_F(CdSavestate, WritesItsChunksInOrderAndSaysSo) {
    // Static, so that the hook's lambda can use it without a capture.
    static std::string progress;
    VexaStateProgressHook = [](const char* text) { progress += text + std::strlen("Saving.."); };
    const auto chunk_list = [] {
        progress.clear();
        const Bytes file = save();
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), kHeader);
        std::string list;
        for (size_t at = 12; at < file.size(); at += 5 + load_le<uint32_t>(&file[at + 1])) {
            list += std::to_string(file[at]) + ":" + std::to_string(load_le<uint32_t>(&file[at + 1])) + " ";
        }
        return list;
    };
    EXPECT_EQ(
        chunk_list(),
        "1:96 2:65536 3:65536 4:8192 5:128 6:128 7:32 8:64 9:96 10:112 11:516 12:96 13:524288 14:262144 "
        "15:65536 16:8192 17:512 18:136 20:12 19:67936 21:48 22:96 23:64 ");
    EXPECT_NE(progress.find(" VIDEO Z80 state PSG FM S68K state "), std::string::npos);

    VexaOptions = 0;
    // With no options set, chunk 9 is gone from between 8 and 10, and the Z80, PSG and FM messages
    // go with it.
    EXPECT_NE(chunk_list().find(" 8:64 10:112 11:516 12:96 "), std::string::npos);
    EXPECT_NE(progress.find(" VIDEO S68K state "), std::string::npos);
}

TEST_F(CdSavestate, AStateSavedInMidReadGoesOnAsTheMachineDid) {
    insert_disc(100);
    boot(Cartridge(kBiosSize).program({op::increment16(0x200000), op::jump(Cartridge::kEntry)}));
    start_sub_cpu({op::increment16(0x0c0000), op::jump(kSubEntry)});
    fill_both_banks();
    VexaCdMainWrite16(0xa12006, 0xfd0c);
    set_controller(10, {0x84});
    command_drive("30000200");
    run_frames(20);
    const Bytes state = save();
    run_frames(3);
    // The machine that was saved runs on for three frames to give the reference. The loaded one
    // must do the same and then save identical bytes.
    const Bytes later = save();
    expect_both_banks();
    // In 23 frames at 60 a second the drive passes 23 * 75 / 60 = 28 sectors, which puts the read
    // at sector 8.
    EXPECT_EQ(cd.scd.lba, 23 * 75 / 60 - 20);

    VexaCoreReset(1);
    ASSERT_EQ(load(state), 0);
    run_frames(3);
    EXPECT_TRUE(save() == later);
    EXPECT_EQ(VexaCdMainRead16(0x72), 0xfd0c);
    expect_both_banks();
}

TEST_F(CdSavestate, AParkedSubCpuWakesAfterALoadButAStoppedOneSleepsOn) {
    // Tests the byte at 0xff800e and branches back while it is 0. These four words and the two of
    // the stop instruction make 12 bytes, so the CPU halts with its pc at kSubEntry + 12.
    const Words await_flags = {0x4a39, 0x00ff, 0x800e, 0x67f8};
    const Words stop = {0x4e72, 0x2700};
    start_sub_cpu({await_flags, stop, op::spin()});
    // The second pass builds on the first, which leaves the CPU halted at the stop instruction.
    // From there the write to 0xa1200e must not wake it, so the pc stays where it was.
    for (const char* reason : {"parked", "stopped"}) {
        SCOPED_TRACE(reason);
        run_frames(1);
        ASSERT_TRUE(sub_cpu_stopped());
        const Bytes state = save();
        boot(Cartridge(kBiosSize));
        ASSERT_EQ(load(state), 0);
        VexaCdMainWrite8(0xa1200e, 1);
        run_frames(1);
        EXPECT_EQ(VexaSubCpu.pc, kSubEntry + 12);
        EXPECT_TRUE(sub_cpu_stopped());
    }
}

TEST_F(CdSavestate, ABadFileChangesNothing) {
    fill_both_banks();
    // These chunks are valid, so a loader that applied each one as it read it would change the
    // machine before it met the bad one. With the header they take 131 bytes; the head of a
    // further chunk ends at 136, which is the 88 in the log, as offsets there are in hex.
    const Bytes good = kHeader + chunk(1, Bytes(96, 1)) + chunk(2, Bytes(4, 2)) + chunk(17, Bytes(4, 0));
    const struct {
        Bytes file;
        const char* complaint;
    } cases[] = {
        {{'V', 'e', 'x', 'a'}, "VexaCdLoadState @ 0: areaRead: premature EOF\n\n\n"},
        {Bytes(12, 'V'), "VexaCdLoadState @ 8: bad header\n\n"},
        {good + Bytes{3, 0}, "@ 84: areaRead: premature EOF\n\n\n"},
        {good + chunk_head(24, 0x80001), "@ 88: bad length\n\n"},
        {good + chunk(20, Bytes(13)), "@ 88: failed.\n\n"},
        {good + chunk_head(14, 0x40000) + Bytes(0x3ffff, 3), "@ 88: areaRead: premature EOF\n\n\n"},
    };
    const Bytes before = whole_machine();
    for (const auto& c : cases) {
        const CapturedLog log;
        EXPECT_EQ(load(c.file), 1);
        EXPECT_TRUE(log.contains(c.complaint)) << log.text;
        EXPECT_TRUE(whole_machine() == before) << c.complaint;
    }
}

TEST_F(CdSavestate, LoadsWhatAPartialFileHoldsAndKeepsTheRest) {
    fill_both_banks();
    VexaCdMainWrite16(0xa12006, 0xfd0c);
    Vexa.cram[32] = 0x777;
    VexaCpu.dreg[1] = 0x888;
    const CapturedLog log;
    EXPECT_EQ(load(kHeader), 0);
    // A short chunk fills the start of its target: 64 bytes of 2 cover cram[0] to cram[31], and
    // cram[32] keeps 0x777. In the same way four bytes set dreg[0] and leave dreg[1].
    EXPECT_EQ(load(kHeader + chunk(24, Bytes(10, 5)) + chunk(5, Bytes(64, 2)) + chunk(1, Bytes(4, 3))), 0);
    EXPECT_TRUE(log.contains("VexaCdLoadState: skipping unknown chunk 24 of size 10\n\n"));
    EXPECT_TRUE(log.contains("unexpected len 64, wanted 128 (sizeof(Vexa.cram))\n"));
    EXPECT_EQ(Words(&Vexa.cram[31], &Vexa.cram[33]), (Words{0x202, 0x777}));
    EXPECT_EQ(VexaCpu.dreg[0], 0x03030303);
    EXPECT_EQ(VexaCpu.dreg[1], 0x888);
    EXPECT_EQ(VexaCdMainRead16(0x72), 0xfd0c);
    expect_both_banks();

    EXPECT_EQ(load(kHeader + chunk(14, {1, 2, 3, 4})), 0);
    // The chunk holds the joined image, where bank 1 has the odd words. The main CPU is on bank 1,
    // so its first word is made of bytes 3 and 4.
    EXPECT_EQ(VexaCdMainRead16(0x200000), 0x0403);
    expect_both_banks();

    EXPECT_EQ(load(kHeader + chunk(17, {0, 0, 0, 1})), 0);
    // Register 3 is now 1, which joins the banks: the sub CPU's 0x3333 from bank 0 comes first,
    // then the main CPU's 0x1111 from bank 1.
    EXPECT_EQ(VexaCdMainRead32(0x220000), 0x33331111);
}

TEST_F(CdSavestate, AnyShortWriteFailsTheSaveAndLeavesWordRamInPlace) {
    fill_both_banks();
    // Counted from 0. The header takes two writes and each of the 23 chunks three, so the last
    // value, 70, is the final write of the file.
    for (const int failing_write : {0, 1, 2, 3, 4, 50, 2 + 3 * 23 - 1}) {
        Stream stream;
        stream.writes_until_failure = failing_write;
        EXPECT_EQ(VexaCdSaveState(&stream), 1) << failing_write;
        // Saving joins the banks into an image, and they must be split again even when the save
        // fails.
        expect_both_banks();
    }
}

TEST_F(CdSavestate, PreviewLoadsOnlyThePicture) {
    Vexa.ram[0] = Vexa.vram[0] = Vexa.cram[0] = Vexa.vsram[0] = Vexa.video.addr = cd.prg_ram[0] = 2;
    Bytes state = save();
    // Cuts the file inside chunk 13, whose head is at byte 140604. The picture's chunks all come
    // before it, so the preview must still succeed.
    state.resize(0x30000);
    VexaCoreReset(1);
    Vexa.video.addr = 0;
    EXPECT_EQ(load(state, VexaCdLoadStateVideo), 0);
    EXPECT_EQ(Vexa.vram[0] + Vexa.cram[0] + Vexa.vsram[0] + Vexa.video.addr, 4 * 2);
    EXPECT_EQ(Vexa.ram[0] + cd.prg_ram[0], 0);
    EXPECT_EQ(load(kHeader + chunk(2, Bytes(8)), VexaCdLoadStateVideo), 0);
}

TEST_F(CdSavestate, ACartridgeMachineRefusesTheSegaCdsChunks) {
    VexaHardware = 0;
    const CapturedLog log;
    EXPECT_EQ(load(kHeader + chunk(12, Bytes(96))), 1);
    EXPECT_TRUE(log.contains("@ 11: cd chunk in non CD state?\n\n"));
}

// A disc and a cartridge of the same name share their savestates' files.
TEST_F(CdSavestate, EachMachineRefusesTheOthersStatesAndTheirPictures) {
    const auto scan = [](void* file) { return VexaStateScan(kStateLoad, file); };
    const uint32_t with_disc = VexaHardware;
    Vexa.vram[0] = 1;
    const Bytes disc_state = save();
    VexaHardware = 0;
    const Bytes cartridge_state = save();

    for (const bool disc : {false, true}) {
        SCOPED_TRACE(disc ? "disc" : "cartridge");
        VexaHardware = disc ? with_disc : 0;
        Vexa.vram[0] = 2;
        const Bytes before = whole_machine();
        // A refusal has to come before anything is written, for the picture alone as well as for
        // the whole state.
        EXPECT_EQ(load(disc ? cartridge_state : disc_state, scan), 1);
        EXPECT_EQ(load(disc ? cartridge_state : disc_state, VexaLoadStatePicture), 1);
        EXPECT_TRUE(whole_machine() == before);
        EXPECT_EQ(load(disc ? disc_state : cartridge_state, VexaLoadStatePicture), 0);
        EXPECT_EQ(Vexa.vram[0], 1);
    }
}

// The sanitizers cannot see an overrun inside the record, so the parts that nothing may write stand guard.
TEST_F(CdSavestate, RandomDeviceStatesStayInsideTheirMemories) {
    insert_disc(4);
    VexaOptions |= kOptionCdGraphics;
    VexaSkipRender = kSkipPicture;
    const auto guards = [&] { return bytes_of(cd.bios) + bytes_of(cd.bram) + bytes_of(cd.toc); };
    // The default seed gives the same noise in every run, so a round that fails will fail again.
    std::minstd_rand random;
    const auto noise = [&](size_t size) {
        Bytes bytes(size);
        for (uint8_t& byte : bytes) byte = random() >> 8;
        return bytes;
    };
    for (int round = 0; round < 40; ++round) {
        Bytes misc = noise(64);
        misc[2] = 0;  // with the sub CPU held, only the devices write
        Bytes gate = noise(512);
        gate[4] = round % 2 ? 4 : 7;
        // Of the 67936 bytes in chunk 19 only the last 48 are noise; the rest are zero.
        ASSERT_EQ(
            load(kHeader + chunk(17, gate) + chunk(18, noise(136)) + chunk(19, Bytes(67888) + noise(48)) +
                 chunk(21, noise(48)) + chunk(22, noise(96)) + chunk(23, misc)),
            0);
        const Bytes before = guards();
        run_frames(1);
        ASSERT_TRUE(guards() == before) << "round " << round;
    }
}

}  // namespace
