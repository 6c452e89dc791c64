// Instruction fetch at the edges of the host's memory.
#include <sys/mman.h>

#include <algorithm>

#include "tests/core/cpu/m68k/m68k_fixture.h"

namespace {

// A bank of NOPs between two stretches that fault when touched.
class GuardedBank {
public:
    GuardedBank() {
        // The whole mapping starts out as PROT_NONE and only the middle third is opened, so a read
        // one word past either end of the bank faults.
        mprotect(words(), kSize, PROT_READ | PROT_WRITE);
        std::fill_n(words(), kSize / 2, kNop);
    }
    GuardedBank(const GuardedBank&) = delete;
    ~GuardedBank() { munmap(mapping_, 3 * kSize); }

    uint16_t* words() const { return static_cast<uint16_t*>(mapping_) + kSize / 2; }

private:
    static constexpr size_t kSize = 0x10000;
    void* mapping_ = mmap(nullptr, 3 * kSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
};

class Fetch : public M68kFixture {
protected:
    void SetUp() override {
        load({});
        // Neighbouring banks get different memory, so a core that ran on without looking up the
        // next bank would hit a guard.
        for (unsigned bank = 0; bank < 256; ++bank) M68kMapFetch(cpu, bank, 1, banks[bank % 2].words());
    }

    void place(uint32_t address, const Words& code) {
        for (const uint16_t word : code) {
            banks[address >> 16 & 1].words()[(address & 0xffff) / 2] = word;
            address += 2;
        }
    }

    static constexpr uint16_t kMoveq42 = 0x702a;
    GuardedBank banks[2];  // the even ones and the odd ones
};

TEST_F(Fetch, RunsOnIntoTheNextBank) {
    // The last two both go from bank 255 to bank 0, but 0x1000000 counts on past 24 bits, while 0
    // is reached by wrapping from 0xffffffd8.
    for (const uint32_t edge : {0x10000U, 0x1000000U, 0U}) {
        SCOPED_TRACE(edge);
        place(edge, {kMoveq42});
        cpu.dreg[0] = 0;
        cpu.pc = edge - 40;
        EXPECT_EQ(run(21 * 4), 21 * 4);
        EXPECT_EQ(cpu.dreg[0], 42U);
        EXPECT_EQ(cpu.pc, edge + 2);
    }
}

TEST_F(Fetch, LongestInstructionStraddlesAnEdgeAnywhere) {
    // The 10-byte MOVE first ends 2 bytes short of the edge, later has the edge between two of its
    // words, and last starts on it.
    for (uint32_t start = 0x20000 - 12; start <= 0x20000; start += 2) {
        SCOPED_TRACE(start);
        place(start - 2, {kNop, 0x23fc, 0x1122, 0x3344, 0x0005, 0x3000, kNop});  // move.l #imm,abs.l
        bus.clear();
        cpu.pc = start - 2;
        run(4 + 28 + 4);
        EXPECT_EQ(bus, "w4:53000=11223344 ");
        EXPECT_EQ(cpu.pc, start + 12);
    }
}

TEST_F(Fetch, BranchesCrossEitherEdge) {
    const struct {
        const char* name;
        uint32_t from;
        Words code;
        uint32_t to;
    } cases[] = {
        {"bne.s up", 0xffe0, {0x6640}, 0x10022},
        {"bne.s down", 0x20010, {0x66c0}, 0x1ffd2},
        {"bne.s below address 0", 0, {0x66fc}, 0xfffffffe},
        {"bne.s from the last word", 0x3fffe, {0x6680}, 0x3ff80},
        {"bra.w down", 0x50100, {0x6000, 0x8000}, 0x48102},
        {"bra.w across the edge", 0x6fffe, {0x6000, 0x0200}, 0x70200},
        {"jmp far", 0x400, {0x4ef9, 0x80ff, 0x0500}, 0x80ff0500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.from, c.code);
        place(c.to, {kMoveq42});
        cpu.dreg[0] = 0;
        cpu.pc = c.from;
        // The branches cost 10 and the JMP 12, so 13 cycles leave room to start the MOVEQ at the
        // target and nothing after it.
        run(13);
        EXPECT_EQ(cpu.dreg[0], 42U);
        EXPECT_EQ(cpu.pc, c.to + 2);
    }
}

TEST_F(Fetch, OddProgramCounterIsRoundedDown) {
    // The reset vector gives 0x1ffff, which rounds down to the last word of bank 1.
    poke(4, {0x0001, 0xffff});
    place(0x1fffe, {kMoveq42});
    M68kReset();
    step();
    EXPECT_EQ(cpu.dreg[0], 42U);
    EXPECT_EQ(cpu.pc, 0x20000U);
}

TEST_F(Fetch, BankRemappedByACallbackIsSeenFromTheNextJump) {
    place(kCode, {0x4a50, 0x6002});  // tst.w (a0); bra.s
    place(0x10000 + kCode + 6, {kMoveq42});
    // The read by TST.W swaps the bank. The old memory has a NOP at the branch target, so D0 can
    // get 42 only from the new one.
    on_access = [this] { M68kMapFetch(cpu, 0, 1, banks[1].words()); };
    run(8 + 10 + 4);
    EXPECT_EQ(cpu.dreg[0], 42U);
}

TEST_F(Fetch, NoOpcodeReachesPastTheEdge) {
    for (uint32_t word = 0; word <= 0xffff; ++word) {
        // Between one and six copies lie before the edge: word 0 starts at 0xfffe, word 5 at
        // 0xfff4.
        const uint32_t start = 0x10000 - 2 * (word % 6 + 1);
        place(start, Words(6, word));
        bus.clear();
        cpu.pc = start;
        // An earlier word may have left the CPU stopped or in user mode.
        cpu.sr = 0x2700;
        cpu.exec_flags = 0;
        run(30);
        ASSERT_EQ(cpu.pc % 2, 0U) << std::hex << word;
    }
}

}  // namespace
