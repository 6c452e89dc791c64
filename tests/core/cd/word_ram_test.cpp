/*
 * Checks which CPU sees which part of the Mega-CD's word RAM in 2M and 1M mode. Writes to register
 * 3 from either CPU move the memory between them; the tests then read it through both CPUs'
 * windows, run code from it and copy it to video memory by DMA. In 1M mode the even words of the
 * 2M image form bank 0 and the odd words bank 1, and going back to 2M mode must restore the image.
 */
#include <numeric>

#include "tests/core/cd/cd_console.h"
#include "tests/support/captured_log.h"

namespace {

constexpr uint8_t kRet = 1, kDmna = 2, k1M = 4;

struct WordRam : CdConsole {
    void number_the_words() {
        // Adding i >> 16 makes the two halves differ, since 16-bit numbers would repeat after
        // 0x10000 words: word 0x10000 holds 1 and word 0x1ffff holds 0.
        for (uint32_t i = 0; i < 0x20000; ++i) cd.word_ram2M[i] = i + (i >> 16);
    }
};

TEST_F(WordRam, FollowsTheHandOverProtocol) {
    // The sub CPU sets bits 2 to 4 but not kDmna: 0x3e written over 0xc2 gives 0xdc. The main CPU
    // sets the top two bits: 0xe5 over 0x1a gives 0xda. When 0 is written to leave 1M mode, the
    // old kRet decides the owner: 1 turns into kDmna, and 0 into kRet.
    const struct {
        bool by_main;
        uint8_t before, written, after;
    } cases[] = {
        {false, kRet, 0, kRet},
        {false, kDmna, 0, kDmna},
        {false, kDmna, kRet, kRet},
        {false, 0xc0 | kDmna, 0x3e, 0xdc},
        {false, k1M | kDmna, k1M, k1M | kDmna},
        {false, k1M | kDmna, k1M | kRet, k1M | kRet},
        {false, k1M | kRet, 0, kDmna},
        {false, k1M | kDmna, 0, kRet},
        {false, k1M | kRet | kDmna, kRet, kRet},
        {true, kDmna | 0x18, 0xe5, 0xda},
        {true, kRet, kDmna, kRet},
        {true, k1M, 0, k1M | kDmna},
        {true, k1M, kDmna, k1M},
        {true, k1M | kDmna, kDmna, k1M | kDmna},
    };
    for (const auto& c : cases) {
        cd.s68k_regs[3] = c.before;
        c.by_main ? VexaCdMainWrite8(0xa12003, c.written) : set_gate8(0x03, c.written);
        EXPECT_EQ(cd.s68k_regs[3], c.after) << "case " << &c - cases;
    }
    cd.s68k_regs[3] = 0xdf;
    cd.m.state_flags = 0;
    EXPECT_EQ(VexaCdMainRead8(0xa12003), 0xc7);
    EXPECT_EQ(gate8(0x03), 0x1f);
}

TEST_F(WordRam, SubCpuGetsItAtTheEndOfTheLineUnlessItSplitsItFirst) {
    VexaCdMainWrite8(0xa12003, kDmna);
    EXPECT_EQ(VexaCdMainRead8(0xa12003), kDmna);
    // Reading the same value again and again puts the sub CPU to sleep, and the hand-over at the
    // end of the line must wake it.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(gate8(0x03), kRet);
    EXPECT_TRUE(sub_cpu_stopped());
    run_frames(1);
    EXPECT_FALSE(sub_cpu_stopped());
    EXPECT_EQ(gate8(0x03), kDmna);

    set_gate8(0x03, kRet);
    VexaCdMainWrite8(0xa12003, kDmna);
    set_gate8(0x03, k1M | kRet);
    run_frames(1);
    EXPECT_EQ(VexaCdMainRead8(0xa12003), k1M | kRet);
}

TEST_F(WordRam, BanksAreTheEvenAndOddWordsOfTheImage) {
    number_the_words();
    const Bytes image = bytes_of(cd.word_ram2M);
    EXPECT_EQ(VexaCdMainRead32(0x23fffc), 0xffff0000);
    EXPECT_EQ(VexaCdSubRead32(0x080004), 0x00020003);
    // In 2M mode the sub CPU has no memory here. The write must get lost, or the image compared at
    // the end would differ.
    VexaCdSubWrite16(0x0c0004, 0xdead);
    EXPECT_EQ(VexaCdSubRead16(0x0c0004), 0);

    set_gate8(0x03, k1M);
    EXPECT_EQ(VexaCdMainRead32(0x200004), 0x00040006);
    EXPECT_EQ(VexaCdSubRead32(0x0c0004), 0x00050007);
    set_gate8(0x03, k1M | kRet);
    EXPECT_EQ(VexaCdMainRead32(0x21fffc), 0xfffe0000);
    EXPECT_EQ(VexaCdSubRead32(0x0dfffc), 0xfffdffff);

    set_gate8(0x03, kRet);
    EXPECT_TRUE(bytes_of(cd.word_ram2M) == image);
}

TEST_F(WordRam, CodeRunsFromWhereTheModePutsIt) {
    boot(Cartridge(kBiosSize).program({op::jump(0x200000)}));
    const auto put = [](auto write, uint32_t address, uint16_t mark) {
        for (const uint16_t word : {uint16_t(0x7000 | mark), uint16_t{0x60fc}}) {  // moveq #mark,d0 for ever
            write(address, word);
            address += 2;
        }
    };
    put(VexaCdMainWrite16, 0x200000, 1);
    run_frames(1);
    EXPECT_EQ(VexaCpu.dreg[0], 1);

    set_gate8(0x03, k1M);
    put(VexaCdMainWrite16, 0x200000, 2);
    put(VexaCdSubWrite16, 0x0c0000, 3);
    start_sub_cpu({op::jump(0x0c0000)});
    for (const uint32_t bank : {0, 1}) {
        // On the second pass both CPUs are already in their loops, so they must fetch from the
        // other bank without a jump.
        set_gate8(0x03, k1M | bank);
        run_frames(1);
        EXPECT_EQ(VexaCpu.dreg[0], 2 + bank);
        EXPECT_EQ(VexaSubCpu.dreg[0], 3 - bank);
    }
}

TEST_F(WordRam, CellViewRunsDownTheColumnsOfEachBand) {
    set_gate8(0x03, k1M);
    const struct {
        uint32_t view_long, bank_long;
    } cases[] = {
        {0x0001, 64},           {0x0100, 1},
        {0x3fff, 0x3fff},       {0x4081, 257 * 64 + 1},
        {0x5fff, 384 * 64 - 1}, {0x6042, 386 * 64 + 1},
        {0x7023, 451 * 64 + 1}, {0x7823, 483 * 64 + 1},
    };
    for (const auto& c : cases) {
        const uint32_t value = 0xa5000000 + c.view_long * 0x101;
        VexaCdMainWrite32(0x220000 + 4 * c.view_long, value);
        EXPECT_EQ(VexaCdMainRead32(0x200000 + 4 * c.bank_long), value) << std::hex << c.view_long;
        EXPECT_EQ(VexaCdMainRead8(0x220003 + 4 * c.view_long), value & 0xff);
    }
    // This long straddles the end of the view, so its second half wraps to the start.
    VexaCdMainWrite32(0x23fffe, 0x12345678);
    EXPECT_EQ(VexaCdMainRead16(0x21fffe), 0x1234);
    EXPECT_EQ(VexaCdMainRead16(0x200000), 0x5678);
}

TEST_F(WordRam, DotImageWritesObeyThePriorityMode) {
    // Each byte written is one dot, of which the low four bits count. Mode 1 fills only dots that
    // are 0; modes 2 and 3 write only dots other than 0, so 0xf008 over 0x12 gives 0x18.
    const struct {
        int priority;
        uint8_t before;
        uint16_t dots;
        uint8_t after;
    } cases[] = {
        {0, 0x12, 0xfa00, 0xa0}, {1, 0x50, 0x0a0b, 0x5b}, {1, 0x08, 0x0a0b, 0xa8},
        {2, 0x12, 0x0a00, 0xa2}, {3, 0x12, 0xf008, 0x18},
    };
    for (const auto& c : cases) {
        set_gate8(0x03, k1M | c.priority << 3);
        // Two equal bytes: the word write goes to the first and the two byte writes to the second,
        // and both must come out the same.
        VexaCdSubWrite16(0x0c0100, c.before * 0x101);
        VexaCdSubWrite16(0x080200, c.dots);
        VexaCdSubWrite8(0x080202, c.dots >> 8);
        VexaCdSubWrite8(0x080203, c.dots & 0xff);
        EXPECT_EQ(VexaCdSubRead16(0x0c0100), c.after * 0x101) << "case " << &c - cases;
    }
    VexaCdSubWrite16(0x0dfffe, 0xabcd);
    EXPECT_EQ(VexaCdSubRead32(0x0bfffc), 0x0a0b0c0d);
    EXPECT_EQ(VexaCdSubRead8(0x0bfffd), 0x0b);
}

struct CdToVdp : WordRam {
    static void dma(uint32_t source, int words, uint32_t command = 0x40000080) {
        const uint32_t settings[][2] = {{1, 0x14},         {19, uint32_t(words)}, {20, 0},
                                        {21, source >> 1}, {22, source >> 9},     {23, source >> 17}};
        for (const auto* setting : settings)
            VexaCdMainWrite16(0xc00004, 0x8000 | setting[0] << 8 | (setting[1] & 0xff));
        VexaCdMainWrite32(0xc00004, command);
    }

    static Words dma_result(uint32_t source) {
        std::fill_n(Vexa.vram, 3, 0xeeee);
        dma(source, 3);
        return Words(Vexa.vram, Vexa.vram + 3);
    }
};

TEST_F(CdToVdp, ReadsEveryMemoryAndStopsAtItsEnd) {
    number_the_words();
    cd.bios[0xffff] = 0xb105;
    // The main CPU's window ends after 0x701, so the 0x702 in the next program RAM bank must not
    // be copied.
    std::iota(&cd.prg_ram[0x1fffe], &cd.prg_ram[0x20001], 0x700);
    VexaCdMainWrite8(0xa12003, 0x40);
    EXPECT_EQ(dma_result(0x01fffe), (Words{0xb105, 0xeeee, 0xeeee}));
    EXPECT_EQ(dma_result(0x03fffc), (Words{0x700, 0x701, 0xeeee}));
    // DMA from word RAM runs one word behind, so a source of 0x200002 delivers the words from
    // 0x200000 on.
    EXPECT_EQ(dma_result(0x200002), (Words{0, 1, 2}));
    EXPECT_EQ(dma_result(0x200000), (Words{0, 0xeeee, 0xeeee}));

    set_gate8(0x03, k1M | kRet);
    EXPECT_EQ(dma_result(0x200002), (Words{1, 3, 5}));
    EXPECT_EQ(dma_result(0x220000), (Words{0, 0xeeee, 0xeeee}));
    // In the cell view the third word belongs to the next line, 64 longs further: word 128 of bank
    // 1, which is word 257 of the image.
    EXPECT_EQ(dma_result(0x220002), (Words{1, 3, 257}));
    EXPECT_EQ(Vexa.video.addr, 6);

    const CapturedLog log;
    EXPECT_EQ(dma_result(0x240000), Words(3, 0xeeee));
    EXPECT_TRUE(log.contains("DmaSlow[1] 240000->0000: FIXME: unsupported src\n"));
}

TEST_F(CdToVdp, CellViewStopsAtTheEndOfColourRam) {
    number_the_words();
    set_gate8(0x03, k1M);
    // Starts at the last colour, so only one of the three words fits and the others must not wrap
    // to colour 0.
    dma(0x220004, 3, 0xc07e0080);
    EXPECT_EQ(Vexa.cram[63], 2);
    EXPECT_EQ(Vexa.cram[0], 0);
    EXPECT_EQ(Vexa.video.addr, 0x80);
}

}  // namespace
