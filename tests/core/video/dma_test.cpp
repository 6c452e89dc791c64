/*
 * Checks the three kinds of VDP DMA, transfer, fill and copy, by setting the registers as a game
 * would and then looking at video memory, the address left behind, the time taken and the marks
 * left for the renderer. start writes length, source and increment and sends the command last,
 * since that sets the DMA going. A fill only begins with the data write after it. Sources come
 * from work RAM, whose known contents show which word landed where. Several loops reset between
 * cases, so that no memory or owed time carries over.
 */
#include <numeric>

#include "tests/core/video/video_rig.h"
#include "tests/support/captured_log.h"

namespace {

using Words = std::vector<uint16_t>;

// Word n of work RAM holds 0x100 + n.
class Dma : public VideoRig {
protected:
    Dma() { std::iota(std::begin(Vexa.ram), std::end(Vexa.ram), 0x100); }

    CapturedLog log;
};

void start(int source_registers, int length, int access, int address, int increment) {
    set_register(kRegIncrement, increment);
    set_register(kRegDmaLengthLow, length & 0xff);
    set_register(kRegDmaLengthHigh, length >> 8);
    // The source goes out as three bytes, lowest first. The top bits of the last one also select
    // the kind of DMA.
    for (int i = 0; i < 3; ++i) set_register(kRegDmaSourceLow + i, source_registers >> 8 * i & 0xff);
    // Cleared after the registers are set, so that what a test finds comes from the DMA alone.
    VexaRenderFlags = 0;
    send_command(access, address, true);
}

void transfer(int source, int length, int access, int address, int increment = 2) {
    // A transfer counts its source in words: 0xe00002 is sent as 0x700001, which leaves the top
    // bit clear.
    start(source / 2, length, access, address, increment);
}

// Bit 23 of the source marks a fill. The increment applies to bytes here, and `length` of them
// follow the first.
void fill(int length, int address, int increment, uint16_t value) {
    start(0x800000, length, kAccessVramWrite, address, increment);
    VexaVdpWrite(kDataPort, value);
}

void copy(int source, int length, int address, int increment) {
    // Both top bits mark a copy. Its source is a byte address and so is not halved.
    start(0xc00000 | source, length, kAccessVramRead, address, increment);
}

Words vram(int address, int count) {
    Words words;
    // Takes a byte address, rounds it down to a word and wraps past the end of VRAM.
    for (int i = 0; i < count; ++i) words.push_back(Vexa.vram[(address / 2 + i) & 0x7fff]);
    return words;
}

TEST_F(Dma, MovesWordsToVram) {
    // The zero that closes most lists shows that nothing was written past the last word. An odd
    // address stores the word with its bytes swapped, 0x102 as 0x0201, and with increment 0 only
    // the last word remains.
    const struct {
        int address, increment, end;
        Words expected;
    } cases[] = {
        {0x1000, 2, 0x1006, {0x101, 0x102, 0x103, 0}},    {0xfffe, 2, 0x0004, {0x101, 0x102, 0x103, 0}},
        {0x2001, 2, 0x2007, {0x0101, 0x0201, 0x0301, 0}}, {0x3000, 0, 0x3000, {0x103, 0}},
        {0x4000, 4, 0x400c, {0x101, 0, 0x102, 0, 0x103}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        transfer(0xe00002, 3, kAccessVramWrite, c.address, c.increment);
        EXPECT_EQ(vram(c.address, c.expected.size()), c.expected);
        EXPECT_EQ(Vexa.video.addr, c.end);
        EXPECT_EQ(VexaRenderFlags, kRenderVramWritten);
        // The length registers still hold their value after a transfer.
        EXPECT_EQ(vdp_register_pair(kRegDmaLengthLow), 3);
    }
    EXPECT_EQ(log.text, "");
}

TEST_F(Dma, StopsAtTheEndOfColourAndScrollRam) {
    // Address bit 7 is dropped, so 0x84 means byte 4, word 2. An increment of 4 then skips a word
    // between the two that are stored.
    transfer(0xff0000, 2, kAccessVsramWrite, 0x1284, 4);
    EXPECT_EQ(Words(Vexa.vsram + 2, Vexa.vsram + 7), (Words{0x100, 0, 0x101, 0, 0}));
    EXPECT_EQ(Vexa.video.addr, 0x120c);
    EXPECT_EQ(Vexa.m.paletteDirty, kPaletteClean);

    // 0x7e is the last of the 64 colours. The transfer ends there after one word instead of
    // wrapping to colour 0, and the address stops at 0x80.
    transfer(0xff0000, 3, kAccessCramWrite, 0x7e);
    EXPECT_EQ(Vexa.cram[63], 0x100);
    EXPECT_EQ(Vexa.cram[0], 0);
    EXPECT_EQ(Vexa.video.addr, 0x80);
    EXPECT_EQ(Vexa.m.paletteDirty, kPaletteWritten);
}

TEST_F(Dma, StopsAtTheEndOfItsSource) {
    // Only two words are left before the end of RAM, 0x7ffe and 0x7fff, so the other two are not
    // moved.
    transfer(0xfffffc, 4, kAccessVramWrite, 0x1000);
    EXPECT_EQ(vram(0x1000, 3), (Words{0x80fe, 0x80ff, 0}));
    EXPECT_TRUE(log.contains("DmaSlow overflow\n"));

    Words rom{1, 2, 3};
    Vexa.rom = reinterpret_cast<uint8_t*>(rom.data());
    Vexa.romsize = 6;
    // A length of 0 means 0x10000 words, but the ROM ends after two more.
    transfer(2, 0, kAccessVramWrite, 0x2000);
    EXPECT_EQ(vram(0x2000, 3), (Words{2, 3, 0}));
    EXPECT_EQ(Vexa.video.addr, 0x2004);
}

TEST_F(Dma, MovesNothingWithABadSourceOrTargetOrWhileDisabled) {
    transfer(0x400000, 10, kAccessVramWrite, 0x1000);
    EXPECT_TRUE(log.contains("DmaSlow[1] 400000->1000: invalid src\n"));
    // Nothing is moved, yet the CPU still pays: 12240 >> 8 = 47 cycles for ten words.
    EXPECT_EQ(VexaCpu.cycles_left, kCyclesPerLine - (10 * 1224 >> 8));

    transfer(0xff0000, 10, kAccessCramRead, 0x1000);
    EXPECT_TRUE(log.contains("DMA with bad type 8\n"));
    EXPECT_EQ(Vexa.video.addr, 0x1000);

    set_register(kRegMode2, 0);
    transfer(0xff0000, 10, kAccessVramWrite, 0x1000);
    EXPECT_EQ(vram(0x1000, 1), Words{0});
}

TEST_F(Dma, CostsThe68000Time) {
    const struct {
        int line, length, cycles, owed;
    } cases[] = {
        {5, 100, 488, 76},
        {5, 10, 203, 0},
        {kChunkedFrame, 100, 292, 0},
        {5, 0, 488, 0xffff - 24},
    };
    for (const auto& c : cases) {
        // The cost has to be the same when the CPU's time is kept in slices for the CD.
        for (const bool interleaved : {false, true}) {
            reset();
            VexaHardware = interleaved ? kHardwareCd : 0;
            VexaOptions = kOptionCdBetterSync;
            Vexa.video.status = 0;
            Vexa.m.scanline = c.line;
            transfer(0xff0000, c.length, kAccessVramWrite, 0);
            EXPECT_EQ(cycles_left_in_slice(), kCyclesPerLine - c.cycles);
            EXPECT_EQ(Vexa.m.dmaWordsLeft, c.owed);
            EXPECT_FALSE(Vexa.video.status & kStatusDmaBusy);
        }
    }
}

TEST_F(Dma, FillsWithTheHighByteAfterOneLowByte) {
    // An even address takes the low half of its word, an odd one the high half. From 0x1000 in
    // steps of 1, 0xcd goes low, then 0xab goes high, low, high and low, which leaves 0x00ab in
    // the third word. The end is five steps on: one for the first byte and four for the length.
    const struct {
        int address, increment, end;
        Words expected;
    } cases[] = {
        {0x1000, 1, 0x1005, {0xabcd, 0xabab, 0x00ab, 0}},
        {0x2000, 2, 0x200a, {0xcd, 0xab, 0xab, 0xab, 0xab, 0}},
        {0x3000, 0, 0x3000, {0xab, 0}},
        {0xfffe, 1, 0x0003, {0xabcd, 0xabab, 0x00ab, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        reset();
        fill(4, c.address, c.increment, 0xabcd);
        EXPECT_EQ(vram(c.address, c.expected.size()), c.expected);
        EXPECT_EQ(Vexa.video.addr, c.end);
        EXPECT_EQ(Vexa.m.dmaWordsLeft, 4);
        EXPECT_TRUE(Vexa.video.status & kStatusDmaBusy);
        EXPECT_EQ(VexaRenderFlags, kRenderVramWritten);
    }

    VexaVdpWrite(kDataPort, 0x7777);  // the length is now 0
    // The increment is still 1 from the last case, so 0x10000 bytes reach all of VRAM.
    EXPECT_EQ(vram(0, 0x8000), Words(0x8000, 0x7777));
}

TEST_F(Dma, CopiesBytesInsideVram) {
    Vexa.m.scanline = kChunkedFrame;
    // The third word wraps to address 0, where it shows whether a copy reads on past the end.
    write_words(kAccessVramWrite, 0xfffc, {0x1122, 0x3344, 0x5566});

    copy(0xfffc, 4, 0x1000, 1);
    EXPECT_EQ(vram(0x1000, 3), (Words{0x1122, 0x3344, 0}));

    // The source moves one byte at a time whatever the increment, and the copy ends with VRAM: two
    // bytes are moved, and 0x5566 is not reached.
    copy(0xfffe, 4, 0x2000, 2);
    EXPECT_EQ(vram(0x2000, 3), (Words{0x44, 0x33, 0}));
    EXPECT_EQ(Vexa.video.addr, 0x2004);
    // Both copies are charged at their full length, 4 + 4, although the second was cut short.
    EXPECT_EQ(Vexa.m.dmaWordsLeft, 8);
    EXPECT_FALSE(Vexa.video.status & kStatusDmaBusy);
    EXPECT_EQ(VexaRenderFlags, kRenderVramWritten);
}

// Only a write where the line renderer read its sprite cache makes it read the table again: the 128
// entries that a link reaches from the table's start.
TEST_F(Dma, MarksOnlyWritesWhereTheSpriteCacheRead) {
    // The lambdas capture nothing, so that they convert to plain function pointers; a constexpr
    // value can be used in them all the same.
    constexpr int kEnd = kSpriteTable + 128 * 8;
    const struct {
        const char* name;
        void (*write)();
        bool marked;
    } cases[] = {
        {"word before", [] { write_words(kAccessVramWrite, kSpriteTable - 2, {1}); }, false},
        {"first word", [] { write_words(kAccessVramWrite, kSpriteTable, {1}); }, true},
        {"last word, odd address", [] { write_words(kAccessVramWrite, kEnd - 1, {1}); }, true},
        {"word after", [] { write_words(kAccessVramWrite, kEnd, {1}); }, false},
        {"transfer up to it", [] { transfer(0xe00000, 4, kAccessVramWrite, kSpriteTable - 8); }, false},
        {"transfer into it", [] { transfer(0xe00000, 4, kAccessVramWrite, kSpriteTable - 6); }, true},
        {"transfer past it", [] { transfer(0xe00000, 4, kAccessVramWrite, kSpriteTable - 2, 0x80); }, true},
        {"block after it", [] { transfer(0xe00000, 0x100, kAccessVramWrite, kEnd); }, false},
        {"block into it", [] { transfer(0xe00000, 0x100, kAccessVramWrite, kSpriteTable - 0x1fe); }, true},
        {"fill up to it", [] { fill(3, kSpriteTable - 16, 4, 0xabcd); }, false},
        {"fill into it", [] { fill(4, kSpriteTable - 16, 4, 0xabcd); }, true},
        {"copy after it", [] { copy(0x100, 4, kEnd, 1); }, false},
        {"copy into it", [] { copy(0x100, 4, kEnd - 1, 1); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The reset may raise flags of its own, so they are cleared between it and the write.
        VexaRenderFlags = 0;
        c.write();
        EXPECT_TRUE(VexaRenderFlags & kRenderVramWritten);
        EXPECT_EQ(static_cast<bool>(VexaRenderFlags & kRenderSpriteTableWritten), c.marked);
    }

    // A narrow screen keeps bit 0 of the table's place, which may then wrap round the end of VRAM.
    set_register(kRegMode4, 0);
    // 0x7f puts the table at 0xfe00. Its 0x400 bytes run on past 0xffff to 0x01ff, which makes
    // 0x01fe the last word inside, while 0x0200 and 0xfdfe are just outside.
    set_register(kRegSprites, 0x7f);
    // The renderer has to read its cache from the new place first, because marks depend on where
    // it last read.
    LineFrameBegin();
    for (const auto& [address, marked] : {std::pair{0x01fe, true}, {0x0200, false}, {0xfdfe, false}}) {
        SCOPED_TRACE(address);
        VexaRenderFlags = 0;
        write_words(kAccessVramWrite, address, {1});
        EXPECT_EQ(static_cast<bool>(VexaRenderFlags & kRenderSpriteTableWritten), marked);
    }
}

}  // namespace
