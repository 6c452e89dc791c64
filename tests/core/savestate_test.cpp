/*
 * Saves, alters and loads states held in memory, and checks that the machine comes back exactly,
 * or stays as it was when a load fails. The fixture points the area callbacks at a Stream, so
 * VexaStateScan() works on that instead of a file. save() and load() each use a Stream of their
 * own, which lets tests edit the bytes in between. Comparisons go through first_difference(),
 * whose result can be placed with the block offsets.
 */
#include "core/savestate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "core/bus.h"
#include "core/cpu/m68k/m68k.h"
#include "core/save_ram.h"
#include "core/sound/fm.h"
#include "core/sound/psg.h"
#include "core/sound/sound.h"
#include "core/video/registers.h"
#include "core/words.h"
#include "core/z80_bus.h"
#include "core/z80_host.h"
#include "tests/support/console.h"

namespace {

// Offsets of the blocks in the file. A 32-byte header and the memories come before kCpu, and
// kLength is the end of the FM block and of the whole file.
constexpr size_t kCpu = 0x22120;
constexpr size_t kMisc = 0x22180;
constexpr size_t kZ80 = 0x221e0;
constexpr size_t kPsg = 0x22240;
constexpr size_t kFm = 0x222b0;
constexpr size_t kLength = 0x224b4;

// A file in memory, on a disk that fails after `limit` bytes.
struct Stream {
    Bytes bytes;
    size_t limit = SIZE_MAX;
    size_t position = 0;
};

// size is ignored, so the result counts bytes. position stays within both the limit and the
// length, so the subtraction cannot wrap.
size_t read_stream(void* buffer, size_t /*size*/, size_t count, void* file) {
    Stream& stream = *static_cast<Stream*>(file);
    count = std::min(count, std::min(stream.limit, stream.bytes.size()) - stream.position);
    std::copy_n(stream.bytes.begin() + stream.position, count, static_cast<uint8_t*>(buffer));
    stream.position += count;
    return count;
}

size_t write_stream(const void* buffer, size_t /*size*/, size_t count, void* file) {
    Stream& stream = *static_cast<Stream*>(file);
    count = std::min(count, stream.limit - stream.bytes.size());
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    stream.bytes.insert(stream.bytes.end(), bytes, bytes + count);
    return count;
}

int stream_ended(void* file) {
    const Stream& stream = *static_cast<Stream*>(file);
    // A stream stopped by its limit has not reached its end, which is how a load can tell a
    // failing disk from a short file.
    return stream.position == stream.bytes.size();
}

struct Savestate : testing::Test, Console {
    Savestate() {
        areaRead = read_stream;
        areaWrite = write_stream;
        areaEof = stream_ended;
        insert(Cartridge());
    }

    static Bytes save() {
        Stream stream;
        EXPECT_EQ(VexaStateScan(kStateSave, &stream), 0);
        return stream.bytes;
    }

    static int load(const Bytes& bytes, size_t limit = SIZE_MAX) {
        Stream stream{bytes, limit};
        return VexaStateScan(kStateLoad, &stream);
    }

    // Equal inputs give their length, so a full match shows as kLength and a failure names the
    // first wrong offset.
    static size_t first_difference(const Bytes& a, const Bytes& b) {
        return std::ranges::mismatch(a, b).in1 - a.begin();
    }

    static Bytes cut(const Bytes& bytes, size_t length) { return {bytes.begin(), bytes.begin() + length}; }

    // Keeps every chip busy, in a way that shows a shift of a single cycle: the long division
    // makes the slices overrun.
    void insert_busy_game() {
        constexpr uint32_t kMainLoop = 0x300;
        constexpr uint32_t kVintHandler = 0x400;
        // ADD.W from 0xc00008, the beam counter, so d1 gathers up the exact time of each pass.
        const Words add_beam_to_d1 = {0xd279, 0x00c0, 0x0008};
        const Words divide_d2 = {0x84fc, 0x0003};

        Cartridge game;
        game.battery_ram(0x200000, 0x2000ff).vector(Cartridge::kVintVector, kVintHandler);
        game.program({op::set_vdp_register(kRegMode2, 0x64), op::write32(0xc00004, 0x40000000),
                      op::enable_interrupts(), op::jump(kMainLoop)});
        // Writing 0x100 to 0xa11100 takes the Z80's bus, which the 68000 needs for reading the
        // count at 0xa01000. Writing 0 lets the Z80 go on.
        game.code(kMainLoop,
                  {add_beam_to_d1, divide_d2, op::increment16(0xff0000), op::copy16(0xc00000, 0xff0000),
                   op::write16(0xa11100, 0x100), op::copy8(0xc00011, 0xa01000), op::copy8(0x200001, 0xa01000),
                   op::write16(0xa11100, 0), op::jump(kMainLoop)});
        game.code(kVintHandler, {op::write8(0xa04000, 0x40), op::copy8(0xa04001, 0xff0001), op::rte()});
        insert(game);

        // LD HL,0x1000, then INC (HL), then JR back to the INC: the Z80 counts without end in the
        // byte that the 68000 sees at 0xa01000.
        const Bytes count_at_0x1000 = {0x21, 0x00, 0x10, 0x34, 0x18, 0xfd};
        std::ranges::copy(count_at_0x1000, Vexa.zram);
    }
};

TEST_F(Savestate, RunsOnTheSameWayAfterALoad) {
    for (const uint32_t loop : {kOptionAccurateTiming, 0u}) {
        VexaOptions = kDefaultOptions | loop;
        insert_busy_game();
        run_frames(3);
        const Bytes saved = save();
        run_frames(4);
        const Bytes first = save();
        // Without this, a game that did nothing would pass the comparisons below.
        EXPECT_FALSE(first == saved);

        // One more frame moves the machine away from both states, so the load has something to
        // undo.
        run_frames(1);
        ASSERT_EQ(load(saved), 0);
        EXPECT_EQ(first_difference(save(), saved), kLength);
        run_frames(4);
        EXPECT_EQ(first_difference(save(), first), kLength);
    }
}

// Spelt out by offset, so that every build, of any word size, must write and read the same file.
TEST_F(Savestate, FileHasTheSameBytesOnEveryHost) {
    // Some pieces lie across the border of two areas: 0x1001e holds the last word of main RAM and,
    // after it, the first of VRAM. Words are little-endian, so 0x04, 0x03 is 0x0304.
    Bytes file(kLength);
    const auto put = [&file](size_t offset, const Bytes& bytes) { std::ranges::copy(bytes, &file[offset]); };
    put(0, {'V', 'e', 'x', 'a', 0, 0, 0, 0, 0x33, 0x01, 0, 0, 0x21});
    put(0x1001e, {0x02, 0x01, 0x04, 0x03});
    put(0x2201f, {0x05, 0x07, 0x06});
    put(0x2211e, {0x09, 0x08});
    put(kCpu + 0x1c, {0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55});
    put(kCpu + 0x40, {0x00, 0x03, 0xff, 0, 0x15, 0x23, 0, 0, 0x00, 0x80, 0xff, 0, 6, 1});
    put(kMisc, {9, 3, 2, 1, 0, 0, 2, 0xe0, 1, 0x11, 0xff, 0x01, 0x34, 0x12, 7, 0xaa});
    put(kMisc + 16, {4, 5, 0x21, 0x03, 12, 0xa1, 0xbb, 0xcc, 0x00, 0x02, 0xdd, 0xee, 0x78, 0x56, 0x34, 0x12});
    put(0x221a0 + 31, {0x31, 0x80, 0, 0, 0x40, 1, 3, 0x7e, 0x00, 0x09, 0x36, 0, 0, 0x20, 5, 0x99});
    put(kZ80, {0x43, 0x7a, 0, 0, 0x34, 0x12, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    put(kZ80 + 0x1c, {15, 16, 17, 18, 19, 20, 21, 22, 0x23, 0x80, 4, 4, 0x3f, 1, 1});
    put(kZ80 + 0x30, {2, 0, 0, 0, 0xfd, 0xff, 0xff, 0xff, 13});
    put(kPsg + 4, {7});
    // Register 0xb0 of the second part belongs to channel 3, and the low three bits of 0x15 are
    // its algorithm, 5.
    put(kFm + 0x1b0, {0x15});
    put(kFm + 0x200, {1});

    ASSERT_EQ(load(file), 0);
    EXPECT_EQ(VexaBusRead16(0xfffffe), 0x0102u);
    EXPECT_EQ(Vexa.vram[0], 0x0304);
    EXPECT_EQ(Vexa.zram[0x1fff], 0x05);
    EXPECT_EQ(Vexa.cram[0], 0x0607);
    EXPECT_EQ(Vexa.vsram[63], 0x0809);
    EXPECT_EQ(VexaCpu.dreg[7], 0x11223344u);
    EXPECT_EQ(VexaCpu.areg[0], 0x55667788u);
    EXPECT_EQ(VexaCpu.pc, 0xff0300u);
    EXPECT_EQ(VexaCpu.sr, 0x2315);
    EXPECT_EQ(VexaCpu.inactive_sp, 0xff8000u);
    EXPECT_EQ(VexaCpu.irql, 6);
    EXPECT_EQ(VexaCpu.exec_flags, kM68kStopped);
    EXPECT_EQ(Vexa.m.frame, 0x12345678u);
    EXPECT_EQ(Vexa.video.status, 0x3609u);
    EXPECT_EQ(Z80CoreGetReg(&VexaZ80Context, kZ80RegPc), 0x1234u);
    EXPECT_EQ(VexaZ80Context.af, 0x0807);
    EXPECT_EQ(VexaZ80Context.af_alt, 0x1615);
    EXPECT_EQ(VexaZ80Context.cycles_pending, 13);
    EXPECT_EQ(FmChip.channel[3].algorithm, 5);

    EXPECT_EQ(first_difference(save(), file), kLength);
}

TEST_F(Savestate, LengthFollowsTheOptions) {
    // Each block has a fixed place. With only the FM option set, the room of the Z80 and PSG
    // blocks is still written, and the file has its full length.
    const std::pair<uint32_t, size_t> cases[] = {
        {0, kZ80}, {kOptionZ80, kPsg}, {kOptionPsg, kFm}, {kOptionFm, kLength}};
    for (const auto& [options, length] : cases) {
        VexaOptions = options;
        EXPECT_EQ(save().size(), length);
    }
    Stream header;
    EXPECT_EQ(VexaStateScan(kStateWrite, &header), 0);
    EXPECT_EQ(header.bytes, cut(save(), 32));
}

TEST_F(Savestate, ShortWriteFails) {
    for (const size_t limit : {size_t{0}, size_t{31}, kCpu, kLength - 1}) {
        Stream stream{{}, limit};
        EXPECT_NE(VexaStateScan(kStateSave, &stream), 0) << limit;
    }
}

TEST_F(Savestate, ShortFileOrFailingStreamChangesNothing) {
    const Bytes other = save();
    insert_busy_game();
    run_frames(2);
    const Bytes before = save();
    // A load that stopped halfway could disturb these two, so they are checked directly as well as
    // through a new save.
    Vexa.m.scanline = 261;
    VexaCpuCyclesDone += 7;

    for (const size_t length : {size_t{0}, size_t{0x20}, kZ80 - 1})
        EXPECT_NE(load(cut(other, length)), 0) << length;
    // Here the file is whole and the stream fails. At kLength - 1 that is an error, although a
    // file of just that length loads.
    for (const size_t limit : {size_t{100}, kZ80, kLength - 1}) EXPECT_NE(load(other, limit), 0) << limit;

    EXPECT_EQ(Vexa.m.scanline, 261);
    EXPECT_EQ(VexaCpuCyclesDone, VexaCpuCyclesTarget + 7);
    EXPECT_EQ(first_difference(save(), before), kLength);
}

TEST_F(Savestate, CutOffBlocksCountAsMissing) {
    Bytes file = save();
    file[0] = 'X';
    file[kZ80 + 8] = 0x11;
    file[kPsg] = 0x22;
    file[kFm + 0x30] = 0x33;

    // A block counts only when complete: one byte short of kPsg, bc comes out as 0. The altered
    // first letter shows that loading does not depend on the name in the header.
    const struct {
        size_t length;
        uint8_t bc, psg, fm;
    } cases[] = {
        {kZ80, 0, 0, 0},      {kPsg - 1, 0, 0, 0},          {kFm - 1, 0x11, 0, 0},
        {kFm, 0x11, 0x22, 0}, {kLength - 1, 0x11, 0x22, 0}, {kLength, 0x11, 0x22, 0x33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        VexaCoreReset(1);
        // Makes a value left over from before the load differ from a cleared one.
        VexaZ80Context.bc = 0x99;
        ASSERT_EQ(load(cut(file, c.length)), 0);
        EXPECT_EQ(VexaZ80Context.bc, c.bc);
        EXPECT_EQ(load_le<uint8_t>(PsgSaveArea), c.psg);
        EXPECT_EQ(FmChip.saved.mirror[0x30], c.fm);
    }
}

TEST_F(Savestate, Z80BlockWithoutItsTagResetsAndInterruptsTheZ80) {
    VexaZ80Context.ix = VexaZ80Context.pc = 0x100;
    Bytes file = save();
    // With the tag broken, the saved registers are passed over: pc becomes 0 and ix 0xffff, not
    // 0x100.
    file[kZ80] = 0;
    ASSERT_EQ(load(file), 0);
    EXPECT_EQ(VexaZ80Context.pc, 0);
    EXPECT_EQ(VexaZ80Context.ix, 0xffff);
    EXPECT_EQ(VexaZ80Context.irq_state, kZ80LineHeld);
}

TEST_F(Savestate, WildValuesAreBroughtIntoRange) {
    Bytes file = save();
    file[kCpu + 0x4c] = 0xff;
    // The bank keeps nine bits, so 0xffff becomes 0x1ff.
    store_le<uint16_t>(&file[kMisc + offsetof(machine_misc, z80Bank)], 0xffff);
    store_le<int32_t>(&file[kZ80 + 0x38], INT32_MIN);
    ASSERT_EQ(load(file), 0);
    EXPECT_LE(VexaCpu.irql, 7);
    EXPECT_EQ(Vexa.m.z80Bank, 0x1ff);
    EXPECT_GE(VexaZ80Context.cycles_pending, 0);
}

// The sanitizers do the checking.
TEST_F(Savestate, RandomRegistersRunSafely) {
    alignas(4) int16_t sound[kSoundBufferSamples] = {};
    VexaSoundBuffer = sound;
    VexaSkipRender = kSkipPicture;
    insert_busy_game();
    const Bytes good = save();

    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(1);
    for (int round = 0; round < 100; ++round) {
        VexaOptions = kDefaultOptions | (random() & (kOptionAccurateTiming | kOptionSixButtons));
        Bytes file = good;
        for (size_t i = kCpu; i < kLength; ++i) file[i] = random();
        // Keeps the Z80 tag, or a reset would replace the random registers.
        std::copy_n(&good[kZ80], 4, &file[kZ80]);
        // Odd rounds start in the main loop, so the game's own code runs with wild registers. Even
        // rounds start at a random address.
        if (round % 2) store_le<uint32_t>(&file[kCpu + 0x40], 0x300);
        ASSERT_EQ(load(file), 0);
        VexaBusRead32(0x200000);
        run_frames(2);
        EXPECT_LE(save_ram_file_size(), VexaSaveRam.size);
    }
}

}  // namespace
