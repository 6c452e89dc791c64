// Every opcode's cost, worked out here from the Z80's T-states and this core's own
// exceptions, against a run of that opcode.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "tests/core/cpu/z80/z80_fixture.h"

namespace {

constexpr int kWholeSlice = -1;  // HALT idles away whatever is left
constexpr int kPrefix = 0;       // not an instruction of its own table

// The T-states for the unprefixed opcodes; a conditional one shows its cost when not taken.
// clang-format off
constexpr int kMainCosts[256] = {
    4, 10,  7,  6,  4,  4,  7,  4,  4, 11,  7,  6,  4,  4,  7,  4,  // 00
    8, 10,  7,  6,  4,  4,  7,  4, 12, 11,  7,  6,  4,  4,  7,  4,  // 10
    7, 10, 16,  6,  4,  4,  7,  4,  7, 11, 16,  6,  4,  4,  7,  4,  // 20
    7, 10, 13,  6, 11, 11, 10,  4,  7, 11, 13,  6,  4,  4,  7,  4,  // 30
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 40
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 50
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 60
    7,  7,  7,  7,  7,  7, kWholeSlice, 7, 4, 4, 4, 4, 4, 4, 7,  4,  // 70
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 80
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 90
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // A0
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // B0
    5, 10, 10, 10, 10, 11,  7, 11,  5, 10, 10, kPrefix, 10, 17, 7, 11,  // C0
    5, 10, 10, 11, 10, 11,  7, 11,  5,  4, 10, 11, 10, kPrefix, 7, 11,  // D0
    5, 10, 10, 19, 10, 11,  7, 11,  5,  4, 10,  4, 10, kPrefix, 7, 11,  // E0
    5, 10, 10,  4, 10, 11,  7, 11,  5,  6, 10,  4, 10, kPrefix, 7, 11,  // F0
};

// ED 40 to ED 7F; the rest of the ED table is the block instructions and 8 for doing nothing.
constexpr int kExtendedCosts[64] = {
    12, 12, 15, 20,  8, 14,  8,  9, 12, 12, 15, 20,  8, 14,  8,  9,  // 40
    12, 12, 15, 20,  8, 14,  8,  9, 12, 12, 15, 20,  8, 14,  8,  9,  // 50
    12, 12, 15, 20,  8, 14,  8, 18, 12, 12, 15, 20,  8, 14,  8, 18,  // 60
    12, 12, 15, 20,  8, 14,  8,  8, 12, 12, 15, 20,  8, 14,  8,  8,  // 70
};
// clang-format on

constexpr uint8_t kFlagS = 0x80, kFlagZ = 0x40, kFlagPv = 0x04, kFlagC = 0x01;
constexpr uint8_t kAccumulator = 0x55;
constexpr uint16_t kData = 0x1000;  // HL, IX and IY point here, DE a page above

constexpr int kPrefixCost = 4;  // of ED, DD and FD
constexpr int kBlockStep = 17;  // a step of a repeating block instruction
constexpr int kBlockEnd = 5;    // given back when the repetition ends

// The states each opcode runs in: between them every condition holds and fails, every counted
// loop goes round and stops, and a compare finds A and misses it.
struct Machine {
    uint8_t f;
    uint16_t bc;
    uint8_t at_hl;
};
constexpr Machine kMachines[] = {{0x00, 0x0001, 0x00}, {0xff, 0x0102, 0x00}, {0x00, 0x0102, kAccumulator}};

enum Table { kMain, kBits, kExtended, kIndexed, kIndexedBits };

bool condition_holds(int condition, uint8_t f) {
    constexpr uint8_t kTested[] = {kFlagZ, kFlagC, kFlagPv, kFlagS};  // NZ Z, NC C, PO PE, P M
    return ((f & kTested[condition >> 1]) != 0) == ((condition & 1) != 0);
}

int main_cost(unsigned op, const Machine& m) {
    const int condition = (op >> 3) & 7;
    if (op == 0x10) return (m.bc >> 8) == 1 ? 8 : 13;                              // DJNZ
    if ((op & 0xe7) == 0x20) return condition_holds(condition - 4, m.f) ? 12 : 7;  // JR cc
    if ((op & 0xc7) == 0xc0) return condition_holds(condition, m.f) ? 11 : 5;      // RET cc
    if ((op & 0xc7) == 0xc4) return condition_holds(condition, m.f) ? 17 : 10;     // CALL cc
    return kMainCosts[op];
}

int extended_cost(unsigned op, const Machine& m) {
    if (op >= 0x40 && op < 0x80) return kExtendedCosts[op - 0x40];
    if ((op & 0xe4) != 0xa0) return 8;
    if (!(op & 0x10)) return 16;
    const int kind = op & 3;  // LD, CP, IN, OUT
    const bool ends = kind >= 2 ? (m.bc >> 8) == 1 : m.bc == 1 || (kind == 1 && m.at_hl == kAccumulator);
    return ends ? kPrefixCost + kBlockStep - kBlockEnd : kPrefixCost + kBlockStep;  // a budget of 1
}

bool names_memory(unsigned op) {
    if (op >= 0x40 && op < 0x80) return op != 0x76 && ((op & 7) == 6 || (op & 0x38) == 0x30);
    if (op >= 0x80 && op < 0xc0) return (op & 7) == 6;
    return op == 0x34 || op == 0x35 || op == 0x36;
}

bool names_h_or_l(unsigned op) {
    const auto h_or_l = [](unsigned field) { return field == 4 || field == 5; };
    if (op >= 0x40 && op < 0x80) return h_or_l(op & 7) || h_or_l((op >> 3) & 7);
    if (op >= 0x80 && op < 0xc0) return h_or_l(op & 7);
    return op < 0x40 && h_or_l((op >> 3) & 7) && (op & 7) >= 4 && (op & 7) <= 6;
}

// After DD or FD: (HL) becomes (IX+d), H and L the halves of IX, and the rest costs 4 more.
int indexed_cost(unsigned op, const Machine& m) {
    if (op == 0xdd || op == 0xfd) return kPrefixCost + indexed_cost(0x00, m);
    if (op == 0xed) return kPrefixCost + extended_cost(0x00, m);
    if (names_memory(op)) return op == 0x34 || op == 0x35 ? 23 : 19;
    if (names_h_or_l(op)) return op == 0x64 || op == 0x6d ? 8 : 9;
    const int cost = main_cost(op, m);
    return cost == kWholeSlice ? cost : kPrefixCost + cost;
}

int expected_cost(Table table, unsigned op, const Machine& m) {
    const bool bit_test = (op & 0xc0) == 0x40;
    switch (table) {
        case kMain: return main_cost(op, m);
        case kBits: return (op & 7) != 6 ? 8 : bit_test ? 12 : 15;
        case kExtended: return extended_cost(op, m);
        case kIndexed: return op == 0xcb ? kPrefix : indexed_cost(op, m);
        case kIndexedBits: return bit_test ? 20 : 23;
    }
    return kPrefix;
}

Bytes code_of(Table table, uint8_t prefix, uint8_t op) {
    switch (table) {
        case kMain: return {op};
        case kBits: return {0xcb, op};
        case kExtended: return {0xed, op};
        case kIndexed: return {prefix, op};
        case kIndexedBits: return {prefix, 0xcb, 0x00, op};
    }
    return {};
}

std::string hex_of(const Bytes& code) {
    std::string text;
    for (const uint8_t byte : code) {
        char digits[4];
        std::snprintf(digits, sizeof digits, " %02x", byte);
        text += digits;
    }
    return text.substr(1);
}

// Lists the costs in the order of kMachines.
std::string costs_of(const int (&costs)[std::size(kMachines)]) {
    std::string text;
    for (const int cost : costs) text += " " + std::to_string(cost);
    return text;
}

struct Z80Costs : Z80 {
    static constexpr int kBudget = 1;  // one instruction

    int cost_of_running(const Bytes& code, const Machine& m) {
        start(code, 0x0800);
        cpu.af = kAccumulator << 8 | m.f;
        cpu.bc = m.bc;
        cpu.de = kData + 0x100;
        cpu.hl = cpu.ix = cpu.iy = kData;
        Vexa.zram[kData] = m.at_hl;
        enable_interrupts();
        return run(kBudget);
    }

    // One line for each opcode whose costs differ, like "dd 44: 8 8 8, not 9 9 9".
    std::string mismatches(Table table, uint8_t prefix) {
        std::string lines;
        for (unsigned op = 0; op < 256; ++op) {
            if (expected_cost(table, op, kMachines[0]) == kPrefix) continue;
            const Bytes code = code_of(table, prefix, op);
            int used[std::size(kMachines)], expected[std::size(kMachines)];
            for (size_t i = 0; i < std::size(kMachines); ++i) {
                expected[i] = expected_cost(table, op, kMachines[i]);
                if (expected[i] == kWholeSlice) expected[i] = kBudget;
                used[i] = cost_of_running(code, kMachines[i]);
            }
            if (!std::equal(std::begin(used), std::end(used), std::begin(expected))) {
                lines += hex_of(code) + ":" + costs_of(used) + ", not" + costs_of(expected) + "\n";
            }
        }
        return lines;
    }
};

TEST_F(Z80Costs, EveryOpcodeCostsItsTStatesSaveTheCoresOwnExceptions) {
    const struct {
        Table table;
        uint8_t prefix;
    } tables[] = {{kMain, 0},       {kBits, 0},           {kExtended, 0},      {kIndexed, 0xdd},
                  {kIndexed, 0xfd}, {kIndexedBits, 0xdd}, {kIndexedBits, 0xfd}};
    std::string found;
    for (const auto& t : tables) found += mismatches(t.table, t.prefix);
    EXPECT_TRUE(found.empty()) << "cost in each machine state, not the expected:\n" << found;
}

TEST_F(Z80, RepeatsCostSeventeenAStepAndGiveFiveBackWhenTheyEnd) {
    constexpr int kSteps = 3;
    for (const uint8_t op : {0xb0, 0xb1, 0xb2, 0xb3, 0xb8, 0xb9, 0xba, 0xbb}) {
        // Budgets that end in the last step, and in the second and first with work left.
        for (const int budget : {40, 30, 21}) {
            SCOPED_TRACE(testing::Message() << std::hex << +op << std::dec << " in " << budget);
            start({0xed, op}, 0x0800);
            cpu.af = kAccumulator << 8;
            cpu.bc = (op & 3) >= 2 ? kSteps << 8 : kSteps;  // IN and OUT count in B alone
            cpu.hl = kData;
            cpu.de = kData + 0x100;

            int steps = 1;
            while (steps < kSteps && kPrefixCost + steps * kBlockStep < budget) ++steps;
            const bool ended = steps == kSteps;
            EXPECT_EQ(run(budget), kPrefixCost + steps * kBlockStep - (ended ? kBlockEnd : 0));
            EXPECT_EQ(cpu.pc, ended ? 0x0802 : 0x0800);
        }
    }
}

TEST_F(Z80, AcceptingAnInterruptIsChargedToTheNextRun) {
    const struct {
        int mode, line, cost;
    } cases[] = {{0, 0, 13}, {1, 0, 13}, {2, 0, 17}, {1, kZ80NmiLine, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " line " << c.line);
        start({}, 0x0800);
        cpu.im = c.mode;
        enable_interrupts();
        Z80CoreSetIrq(&cpu, c.line, kZ80LineHeld);
        const uint16_t handler = cpu.pc;
        EXPECT_NE(handler, 0x0800);
        EXPECT_EQ(run(c.cost + 4), c.cost + 4);  // the cost, then one NOP of the handler
        EXPECT_EQ(cpu.pc, handler + 1);
    }
}

}  // namespace
