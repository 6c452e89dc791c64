/*
 * Runs whole emulated frames and checks how the 68000, the Z80, interrupts, DMA, drawing and sound
 * share them. Small machine-code programs count their own turns or interrupts in registers or RAM,
 * and hooks record the lines drawn and the sound handed over. Most tests insert a cartridge, then
 * adjust registers and Z80 RAM, call run_frames and compare the counts. Many run under both frame
 * loops, the one that works line by line and the one that works in larger chunks.
 */
#include "core/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/bulk_work.h"
#include "core/bus.h"
#include "core/clock.h"
#include "core/cpu_host.h"
#include "core/sound/sound.h"
#include "core/video/registers.h"
#include "core/video/renderer.h"
#include "core/words.h"
#include "core/z80_host.h"
#include "tests/support/console.h"

namespace {

constexpr uint32_t kBusRequest = 0xa11100;
constexpr uint32_t kVintHandler = 0x1000;
constexpr uint32_t kHintHandler = 0x2000;
constexpr uint32_t kVintCount = 0xff0000;
constexpr uint32_t kHintCount = 0xff0002;
constexpr uint32_t kResults = 0xff0010;

constexpr uint32_t kPerLine = kOptionAccurateTiming;
constexpr uint32_t kChunked = 0;

const Words kCountInD0 = {0x5280, 0x4e71, 0x60fa};  // addq.l #1,d0; nop; bra: 22 cycles a turn
// inc de; seven nops; jp (hl): 38 cycles a turn, which divides a line
const Bytes kCountInDe = {0x13, 0, 0, 0, 0, 0, 0, 0, 0xe9};

// The hooks are lambdas without captures, so what they record lives outside the fixture. The
// constructor empties both lists, as they outlast a test.
std::vector<int> drawn_lines;
std::vector<int> sound_calls;

struct Frame : testing::Test, Console {
    Frame() {
        drawn_lines.clear();
        sound_calls.clear();
        VexaLineHook = [](int number, void* /*lineOut*/) {
            drawn_lines.push_back(number);
            return 0;
        };
        VexaSoundHook = [](int samples) { sound_calls.push_back(samples); };
    }

    // Counts its interrupts while it waits.
    static Cartridge with_interrupts(uint8_t mode1, uint8_t hint_lines = 0) {
        // The CPU's interrupts are enabled last, when the video registers are set. The horizontal
        // handler also keeps the word at 0xc00008, whose upper byte is the line on which it ran.
        return Cartridge()
            .vector(Cartridge::kVintVector, kVintHandler)
            .vector(Cartridge::kHintVector, kHintHandler)
            .code(kVintHandler, {op::increment16(kVintCount), op::rte()})
            .code(kHintHandler, {op::increment16(kHintCount), op::copy16(kResults, 0xc00008), op::rte()})
            .program({op::set_vdp_register(kRegMode1, mode1),
                      op::set_vdp_register(kRegHintCounter, hint_lines),
                      op::set_vdp_register(kRegMode2, 0x64), op::enable_interrupts(), op::spin()});
    }

    // Writes past the bus, so the Z80 need not be stopped. The tests call it after insert, as a
    // hard reset clears this RAM.
    static void load_z80(const Bytes& code, int address = 0) { std::ranges::copy(code, Vexa.zram + address); }

    alignas(4) int16_t sound[kSoundBufferSamples] = {};
};

struct EitherLoop : Frame, testing::WithParamInterface<uint32_t> {
    // The option is added to those already set, so a test that assigns VexaOptions afresh has to
    // bring in GetParam() again.
    EitherLoop() { VexaOptions |= GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Frame, EitherLoop, testing::Values(kPerLine, kChunked));

TEST_F(Frame, GivesBothCpusTheirCyclesAndDrawsTheLines) {
    // A line is 488 cycles, so 262 lines make 127,856 and 312 make 152,256. The line loop ignores
    // the tall picture outside Europe, while the chunked loop draws 240 lines there too. In Europe
    // the chunked loop gives a picture of normal height only 146,184 cycles.
    const struct {
        uint32_t loop;
        int region;
        bool tall;
        int cycles, z80_cycles;
        size_t lines;
    } cases[] = {
        {kPerLine, kRegionUsa, false, 127856, 59674, 224},
        {kPerLine, kRegionUsa, true, 127856, 59674, 224},
        {kPerLine, kRegionEurope, false, 152256, 71027, 224},
        {kPerLine, kRegionEurope, true, 152256, 71027, 240},
        {kChunked, kRegionUsa, false, 127856, 262 * 228, 224},
        {kChunked, kRegionUsa, true, 127856, 262 * 228, 240},
        {kChunked, kRegionEurope, false, 146184, 312 * 228, 224},
        {kChunked, kRegionEurope, true, 152256, 312 * 228, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        VexaOptions = kOptionZ80 | kOptionFm | c.loop;
        VexaRegionForce = c.region;
        insert(Cartridge().program({kCountInD0}));
        // The count has to start from zero in every case, whatever the case before left in the
        // register.
        VexaCpu.dreg[0] = 0;
        if (c.tall) Vexa.video.reg[kRegMode2] |= kMode2Tall;
        load_z80(kCountInDe);
        Vexa.m.z80Run = kZ80OwnsBus;
        drawn_lines.clear();

        run_frames(1);
        EXPECT_EQ(VexaCpuCyclesTarget, c.cycles);
        // At 22 cycles a turn, 127,856 cycles make about 5,811 turns.
        EXPECT_NEAR(VexaCpu.dreg[0], c.cycles / 22.0, 2);
        EXPECT_NEAR(VexaZ80Context.de, c.z80_cycles / 38.0, 1);
        ASSERT_EQ(drawn_lines.size(), c.lines);
        EXPECT_EQ(drawn_lines.back(), c.lines - 1);

        // What a frame overruns is taken off the next.
        const uint32_t total = VexaCpuCyclesTotal;
        run_frames(49);
        // The tolerance is the same for 50 frames as for one, so a rounding error that adds up
        // from frame to frame fails here.
        EXPECT_NEAR(VexaCpu.dreg[0], 50.0 * c.cycles / 22, 2);
        EXPECT_EQ(VexaCpuCyclesTotal - total, 49u * c.cycles);
        EXPECT_EQ(Vexa.m.frame, 50u);
    }
}

TEST_F(Frame, OptionsPickTheLoopAndTheRenderer) {
    // With no options the chunked loop runs, unless horizontal interrupts are enabled. The fast
    // renderer keeps it chunked even then, and accurate timing overrides both.
    const struct {
        uint32_t options;
        bool hints;
        bool chunked;
    } cases[] = {
        {0, false, true},
        {0, true, false},
        {kOptionFastRenderer, true, true},
        {kOptionAccurateTiming, false, false},
        {kOptionAccurateTiming | kOptionFastRenderer, false, false},
    };
    for (const auto& c : cases) {
        for (const int skip : {kSkipNothing, kSkipPicture}) {
            SCOPED_TRACE(testing::Message() << &c - cases << " skip " << skip);
            // Filled with 0xff so that any other value in the sampled byte proves that the fast
            // renderer drew. The vector must live until run_frames returns, as the renderer writes
            // through VexaDraw2FB.
            std::vector<uint32_t> picture(kFastFramePitch * kFastFrameRows / 4, 0xffffffff);
            VexaDraw2FB = reinterpret_cast<uint8_t*>(picture.data());
            VexaOptions = c.options;
            VexaSkipRender = skip;
            insert(Cartridge());
            if (c.hints) Vexa.video.reg[kRegMode1] |= kMode1HintEnable;
            drawn_lines.clear();
            run_frames(1);

            const bool fast = c.options & kOptionFastRenderer;
            // The line loop stops at 261, the last of 262 lines; the chunked loop leaves a marker
            // instead of a line number.
            EXPECT_EQ(Vexa.m.scanline, c.chunked ? kChunkedFrame : 261);
            EXPECT_EQ(drawn_lines.size(), !skip && !fast ? 224u : 0u);
            EXPECT_EQ(VexaDraw2FB[100 * kFastFramePitch + 100] != 0xff, !skip && fast);
        }
    }
}

TEST_F(Frame, RedrawRunsNothing) {
    insert(Cartridge().program({kCountInD0}));
    // The tall bit is set, yet 224 lines are drawn here.
    Vexa.video.reg[kRegMode2] |= kMode2Tall;
    VexaRedrawFrame();
    EXPECT_EQ(drawn_lines.size(), 224u);
    EXPECT_EQ(VexaCpu.dreg[0], 0u);
}

TEST_P(EitherLoop, TakesOneVerticalInterruptAFrame) {
    insert(with_interrupts(0x04));
    run_frames(5);
    // The very first frame counts as well, so the program has to finish its setup before that
    // frame's vertical blank.
    EXPECT_EQ(VexaBusRead16(kVintCount), 5u);
    EXPECT_EQ(VexaBusRead16(kHintCount), 0u);
    EXPECT_FALSE(Vexa.video.pendingInts & kPendingVint);
    EXPECT_TRUE(Vexa.video.status & kStatusVblank);
}

TEST_F(Frame, HorizontalInterruptsFollowTheirCounter) {
    const struct {
        uint8_t reload;
        uint32_t count, last_line;
    } cases[] = {{0, 225, 224}, {3, 56, 223}, {99, 2, 199}, {224, 1, 224}, {225, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.reload});
        insert(with_interrupts(0x14, c.reload));
        // The program sets its registers during the first frame, so two frames pass and the count
        // is cleared before one full frame is measured.
        run_frames(2);
        VexaBusWrite16(kHintCount, 0);
        run_frames(1);
        EXPECT_EQ(VexaBusRead16(kHintCount), c.count);
        EXPECT_EQ(VexaBusRead8(kResults), c.last_line);
    }
}

TEST_F(Frame, AcknowledgingAHorizontalInterruptDropsAVerticalOneToo) {
    Vexa.video.pendingInts = kPendingHint | kPendingVint;
    // The order of the two acknowledgements matters: a vertical one leaves the horizontal request
    // pending, but a horizontal one clears both.
    VexaCpuIack(kVintLevel);
    EXPECT_EQ(Vexa.video.pendingInts, kPendingHint);
    Vexa.video.pendingInts |= kPendingVint;
    VexaCpuIack(kHintLevel);
    EXPECT_EQ(Vexa.video.pendingInts, 0);
}

TEST_F(Frame, ChunkedLoopSkipsACpuThatOnlyWaits) {
    // Adds to memory for ever, which the idle test takes for waiting.
    insert(Cartridge().program({op::increment16(kResults), {0x60f8}}));
    Vexa.m.z80Run = kZ80OwnsBus;
    load_z80(kCountInDe);
    run_frames(1);
    // The 16 * 6841 cycles count towards the target without the program running. It gets only 72 +
    // 9164, about 308 turns of 30 cycles, and the target ends 9,164 short of a full 127,856. The
    // Z80 still gets its whole frame.
    EXPECT_EQ(VexaCpuCyclesTarget, 16 * 6841 + 72 + 9164);
    EXPECT_NEAR(VexaBusRead16(kResults), (72 + 9164) / 30.0, 3);
    EXPECT_NEAR(VexaZ80Context.de, 262 * 228 / 38.0, 1);
}

TEST_P(EitherLoop, TalksToTheZ80) {
    // The Z80 answers each of its interrupts with the byte at 0x1000 plus one, and counts them in
    // the 68000's RAM.
    Cartridge cartridge = with_interrupts(0x04);
    cartridge.code(kVintHandler, {op::write16(kBusRequest, 0x100),
                                  {0x0839, 0, 0x00a1, 0x1100, 0x66f6},  // until the bus is granted
                                  op::copy8(0xa01000, 0xa01001),
                                  op::copy8(kResults, 0xa01001),
                                  op::write16(kBusRequest, 0),
                                  op::rte()});
    insert(cartridge);
    // The jump goes back to the ei, because the handler returns without enabling interrupts again.
    load_z80({0xed, 0x56, 0xfb, 0x76, 0x18, 0xfc});  // im 1; ei; halt; jr
    load_z80({0x3a, 0x00, 0x10, 0x3c, 0x32, 0x01, 0x10, 0x21, 0x00, 0x80, 0x34, 0xc9}, 0x38);
    // Bank 0x1ff starts at 0xff8000, so the handler's inc (hl) at 0x8000 counts in the 68000's
    // RAM.
    Vexa.m.z80Bank = 0x1ff;
    Vexa.m.z80Run = kZ80OwnsBus;
    run_frames(10);
    EXPECT_EQ(VexaBusRead8(0xff8000), 10u);
    // Each round trip adds one. The result is 9 or 10, depending on whether the Z80 has answered
    // the tenth frame before the 68000 reads.
    EXPECT_NEAR(VexaBusRead8(kResults), 9.5, 0.5);
}

TEST_P(EitherLoop, Z80RunsOnlyFromItsRelease) {
    // Releases the bus after 6,000 turns of 10 cycles.
    insert(Cartridge().program({{0x303c, 5999, 0x51c8, 0xfffe}, op::write16(kBusRequest, 0), op::spin()}));
    load_z80(kCountInDe);
    VexaOptions &= ~kOptionFm;
    run_frames(1);
    // What is left of the frame, 67,856 cycles, becomes 31,703 Z80 cycles at 228 to every 488. The
    // tolerance is two lines.
    EXPECT_NEAR(VexaZ80Context.de * 38, (127856 - 60000) * 228 / 488, 2 * 228);
}

TEST_P(EitherLoop, ReadsBothKindsOfPadEveryFrame) {
    Cartridge cartridge = with_interrupts(0x04);
    uint32_t at = kVintHandler;
    // Each step takes 18 bytes, 8 for the write and 10 for the copy, so the pieces join up and
    // replace the handler that with_interrupts put there. TH is high in even steps and low in odd
    // ones.
    for (int i = 0; i < 6; ++i, at += 18) {
        cartridge.code(at, {op::write8(0xa10003, i % 2 ? 0 : 0x40), op::copy8(kResults + i, 0xa10003)});
    }
    insert(cartridge.code(at, {op::rte()}));

    VexaPadState[0] = kPadLeft | kPadStart | kPadY;
    run_frames(2);
    // The word covers reads 2 to 5. Pressed buttons read as 0: Left clears bit 2 in 0x3b, and
    // Start clears bit 5 in 0x13. Y does not show on a three-button pad.
    EXPECT_EQ(VexaBusRead32(kResults + 2), 0x3b133b13u);
    VexaOptions |= kOptionSixButtons;
    run_frames(2);
    // After the second rise of TH the low read ends in four zero bits, 0x10, which identifies the
    // pad. The next high read gives Y as the clear bit 1 of 0x3d.
    EXPECT_EQ(VexaBusRead32(kResults + 2), 0x3b103d1fu);
}

TEST_F(Frame, DmaTakesLinesFromTheCpu) {
    VexaOptions |= kPerLine;
    insert(Cartridge().program({kCountInD0}));
    Vexa.video.type = kAccessVramWrite;
    // At 102 words a line in blanking this holds the bus for 100 lines, which leaves the 68000 162
    // of the 262.
    Vexa.m.dmaWordsLeft = 100 * 102;
    Vexa.video.fifoCount = 100;
    run_frames(1);
    EXPECT_NEAR(VexaCpu.dreg[0], 162 * 488 / 22.0, 2);
    EXPECT_TRUE(Vexa.video.status & kStatusFifoEmpty);

    VexaOptions &= ~kPerLine;
    // The chunked loop finishes even the longest transfer within one frame and then clears the
    // busy flag itself.
    Vexa.m.dmaWordsLeft = 0xffff;
    Vexa.video.status |= kStatusDmaBusy;
    run_frames(1);
    EXPECT_EQ(Vexa.m.dmaWordsLeft, 0);
    EXPECT_FALSE(Vexa.video.status & kStatusDmaBusy);
}

TEST_P(EitherLoop, HandsOverOneFrameOfSound) {
    VexaSoundBuffer = sound;
    VexaRegionForce = kRegionEurope;
    for (const uint32_t fm : {kOptionFm, 0u}) {
        for (const uint8_t tall : {kMode2Tall, uint8_t{0}}) {
            VexaOptions = GetParam() | fm;
            insert(Cartridge());
            Vexa.video.reg[kRegMode2] |= tall;
            run_frames(1);
            VexaSoundFlags = kSoundSplitFrame;
            run_frames(1);
        }
    }
    // Two FM settings, two heights and two frames make eight calls. A split frame must still be
    // handed over as one piece of 441 samples.
    EXPECT_EQ(sound_calls, std::vector<int>(8, 441));
}

TEST_F(Frame, SoundIsRenderedInHalvesAroundFmWrites) {
    static int write_line;
    static std::vector<int> done_at_line_100;
    VexaLineHook = [](int number, void* /*lineOut*/) {
        if (number == 0) VexaSoundDone = 0;
        if (number == write_line && Vexa.m.frame == 1) VexaSoundFlags |= kSoundFmChanged;
        if (number == 100) done_at_line_100.push_back(VexaSoundDone);
        return 0;
    };
    VexaOptions |= kPerLine;
    VexaSampleRate = 12000;
    VexaSoundBuffer = sound;

    const struct {
        int line;
        std::vector<int> done;
    } cases[] = {{32, {0, 0, 0}}, {33, {100, 0, 0}}, {93, {100, 0, 0}}, {94, {0, 100, 0}}};
    for (const auto& c : cases) {
        write_line = c.line;
        done_at_line_100.clear();
        insert(Cartridge());
        run_frames(3);
        EXPECT_EQ(done_at_line_100, c.done) << c.line;
    }
    EXPECT_EQ(sound_calls, std::vector<int>(12, 200));
}

// Every two control words start a DMA of 65,535 words from nowhere, which costs 191,000 cycles.
TEST_F(Frame, EndlessDmaOverflowsNoCounter) {
    const Words start_dma = op::write32(0xc00004, 0x40800080);
    // Loads hl with 0x8040 once, then stores it at 0x8004 for ever. With the bank set below, that
    // address is 0xc00004, and the low byte goes out first.
    const Bytes z80_starts_dmas = {0x21, 0x40, 0x80, 0x22, 0x04, 0x80, 0x18, 0xfb};
    VexaSkipRender = kSkipPicture;
    for (const Words& main_loop : {start_dma, Words{0x4e72, 0x2700}}) {  // or the 68000 stops
        insert(Cartridge().program({main_loop, main_loop, op::jump(Cartridge::kEntry)}));
        Vexa.video.reg[kRegMode2] |= kMode2DmaEnable;
        Vexa.video.reg[kRegDmaSourceHigh] = 0x40;
        load_z80(z80_starts_dmas);
        Vexa.m.z80Bank = 0xc00000 >> 15;
        Vexa.m.z80Run = kZ80OwnsBus;
        for (int frame = 0; frame < 30; ++frame) {
            run_frames(1);
            // The limits are the same after every frame, so a debt that grows from one frame to
            // the next is caught long before a counter could overflow.
            ASSERT_NEAR(VexaCpuCyclesDone, 0, 3 * kLongestStall);
            ASSERT_NEAR(VexaCpu.cycles_left, 0, 2 * kLongestStall);
        }
    }
}

// Each turn of either CPU's loop fills all of VRAM, or moves most of the ROM.
TEST_P(EitherLoop, ACpuThatMovesMemoriesWithoutEndWaitsForTheNextFrame) {
    constexpr uint32_t kTurns = 0xff0000;
    constexpr uint32_t kRomSize = 0x80000;
    const struct {
        uint32_t port;
        int bytes;
    } cases[] = {{0xc00000, 0xffff}, {0xa13004, kRomSize - 0x40000}};
    for (const auto& c : cases) {
        for (const bool by_z80 : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.port << (by_z80 ? " by the Z80" : ""));
            const Words turn = by_z80 ? op::spin() : op::write8(c.port, 0);
            Cartridge cartridge(kRomSize);
            // The write to 0xa13004 moves ROM contents, so the same loop stands at the same offset
            // in both halves and the program goes on whichever half is at its entry.
            for (const uint32_t bank : {0, 0x40000}) {
                cartridge.code(bank + Cartridge::kEntry,
                               {turn, op::increment16(kTurns), op::jump(Cartridge::kEntry)});
            }
            insert(cartridge);
            // Levels the two counts, so that no overrun from the case before is taken off this
            // one's first frame.
            VexaCpuCyclesDone = VexaCpuCyclesTarget;
            Vexa.video.reg[kRegMode2] |= kMode2DmaEnable;
            Vexa.video.reg[kRegDmaSourceHigh] = kDmaModeFill;
            // With fill mode and the DMA command in place, a single write to the data port is
            // enough to start a fill.
            Vexa.video.command = kCommandDma;
            if (by_z80) {
                // ld (port),a; inc de; jr
                load_z80({0x32, static_cast<uint8_t>(c.port), static_cast<uint8_t>(c.port >> 8 | 0x80), 0x13,
                          0x18, 0xfa});
                Z80CoreSetReg(&VexaZ80Context, kZ80RegDe, 0);
                // For 0xa13004 the bank is 0x142, which starts at 0xa10000, so the loop above
                // writes to 0x8000 + 0x3004 = 0xb004.
                Vexa.m.z80Bank = c.port >> 15;
                Vexa.m.z80Run = kZ80OwnsBus;
            }
            const auto turns = [by_z80] { return by_z80 ? VexaZ80Context.de : VexaBusRead16(kTurns); };

            // The budget is in bytes, so the number of turns allowed depends on how much one turn
            // moves.
            const int allowed = kBulkBytesPerFrame / c.bytes;
            run_frames(1);
            ASSERT_NEAR(turns(), allowed, 16);
            run_frames(4);
            // More turns than one frame allows prove that the budget is renewed and the CPU was
            // held back, not stopped for good.
            EXPECT_GT(turns(), allowed + 16);
        }
    }
}

TEST_P(EitherLoop, Z80MayTakeItsOwnBus) {
    insert(Cartridge());
    load_z80({0x3e, 0x01, 0x32, 0x00, 0x91, 0x18, 0xfb});  // writes 1 to 0xa11100 for ever
    Vexa.m.z80Bank = kBusRequest >> 15;
    Vexa.m.z80Run = kZ80OwnsBus;
    // The Z80 stops itself in the middle of its share, and the frame must still come to an end.
    run_frames(1);
    EXPECT_EQ(Vexa.m.z80Run, 0);
}

}  // namespace
