// Every opcode word, run once in each of a few machine states, costs what the timing tables say.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/core/cpu/m68k/cycle_table.h"
#include "tests/core/cpu/m68k/m68k_fixture.h"

namespace {

using cycle_table::Machine;

constexpr int kBudget = 1;  // every instruction spends more, so each run is one instruction

struct Setting {
    const char* name;
    Machine machine;
    uint32_t inactive_sp;
};

Machine machine(uint16_t sr, const std::array<uint32_t, 8>& d, uint32_t a_base, uint16_t extension,
                uint16_t word_read, uint32_t long_read) {
    Machine m{};
    std::copy(d.begin(), d.end(), m.d);
    for (int i = 0; i < 7; ++i) m.a[i] = a_base + 0x100 * i;
    m.a[7] = sr & kSupervisor ? kSystemStack : kUserStack;
    m.sr = sr;
    std::fill(std::begin(m.extension), std::end(m.extension), extension);
    m.word_read = word_read;
    m.long_read = long_read;
    m.pc = kCode;
    m.budget = kBudget;
    return m;
}

// Between them, these take both ways of every instruction whose cost depends on the data: each
// condition true and false, counters running and expiring, small, large and zero shift counts, CHK in
// and out of bounds, zero divisors, empty, small and full MOVEM masks, odd and even jump targets, and
// the privileged instructions in both modes.
const Setting kSettings[] = {
    {"supervisor, flags clear",
     machine(0x2700, {1, 2, 3, 4, 8, 15, 16, 0x10000}, 0x2000, 0x3000, 0x3000, 0x3000), kUserStack},
    {"user, flags set",
     machine(kX | kN | kZ | kV | kC, {0, 0x10040, 63, 0xffff0000, 0x80000020, 17, 9, 0xffff}, 0x2000, 0, 0,
             0x3000),
     kSystemStack},
    {"supervisor, negative, odd pointers",
     machine(0x2700 | kN, {33, 0x12340000, 64, 9, 0x10000, 8, 0x7fff, 0x8000}, 0x2001, 0xffff, 0x8001,
             0x3001),
     kUserStack},
    {"supervisor, overflow",
     machine(0x2000 | kX | kV, {5, 0xffff, 2, 0x100, 0x20000, 40, 0x3f, 0x1235}, 0x4000, 0x1234, 1, 0x10),
     kUserStack},
};

// Memory reads give the setting's values; writes go nowhere.
const Machine* reading;
uint32_t read_byte(uint32_t) { return reading->word_read & 0xff; }
uint32_t read_word(uint32_t) { return reading->word_read; }
uint32_t read_long(uint32_t) { return reading->long_read; }
void write_anything(uint32_t, uint32_t) {}

// Differences by family: how many words, and the first few of them.
class Mismatches {
public:
    void add(const std::string& family, uint16_t word, int expected, int actual) {
        Family& entry = families_[family];
        if (entry.words++ < 3) {
            char text[48];
            std::snprintf(text, sizeof text, " %04x: %d, not %d;", word, expected, actual);
            entry.examples += text;
        }
    }

    bool empty() const { return families_.empty(); }

    std::string report() const {
        std::string text;
        for (const auto& [family, entry] : families_) {
            const char* const words = entry.words == 1 ? " word:" : " words:";
            text += family + ", " + std::to_string(entry.words) + words + entry.examples + "\n";
        }
        return text;
    }

private:
    struct Family {
        int words = 0;
        std::string examples;
    };
    std::map<std::string, Family> families_;
};

class CycleCosts : public M68kFixture {
protected:
    static void prepare(const Setting& setting) {
        load({}, setting.machine.sr);
        reading = &setting.machine;
        cpu.read8 = read_byte;
        cpu.read16 = read_word;
        cpu.read32 = read_long;
        cpu.write8 = cpu.write16 = cpu.write32 = write_anything;
        code_.assign(1, 0);  // the opcode word, set by each run
        code_.insert(code_.end(), std::begin(setting.machine.extension), std::end(setting.machine.extension));
    }

    static int run_once(uint16_t word, const Setting& setting) {
        const Machine& m = setting.machine;
        code_[0] = word;
        poke(kCode, code_);
        std::copy(std::begin(m.d), std::end(m.d), cpu.dreg);
        std::copy(std::begin(m.a), std::end(m.a), cpu.areg);
        cpu.inactive_sp = setting.inactive_sp;
        cpu.sr = m.sr;
        cpu.pc = m.pc;
        cpu.exec_flags = 0;
        cpu.irql = 0;
        return run(m.budget);
    }

private:
    static inline Words code_;
};

TEST_F(CycleCosts, EveryOpcodeWordCostsWhatTheTablesSay) {
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        prepare(setting);
        Mismatches mismatches;
        for (uint32_t word = 0; word < 0x10000; ++word) {
            const cycle_table::Cost expected = cycle_table::instruction_cost(word, setting.machine);
            const int actual = run_once(word, setting);
            if (actual != expected.cycles) mismatches.add(family(expected), word, expected.cycles, actual);
            // Illegal words cost 34, as some instructions do: the table must not take one for the other.
            const bool refused = M68kJumpTable[word] == M68kJumpTable[0x4afc];
            if (refused != (std::string_view(expected.name) == "illegal")) {
                mismatches.add(family(expected) + ", by the table of handlers", word, expected.cycles,
                               actual);
            }
        }
        EXPECT_TRUE(mismatches.empty()) << "word: cycles by the tables, not those charged;\n"
                                        << mismatches.report();
    }
}

// The ways of the conditional instructions, each of which has a handler per condition. An odd target
// costs what the address error costs, whatever the condition, so a few of them will do.
std::vector<std::string> conditional_ways() {
    const char* const conditions[] = {"T",  "F",  "HI", "LS", "CC", "CS", "NE", "EQ",
                                      "VC", "VS", "PL", "MI", "GE", "LT", "GT", "LE"};
    std::vector<std::string> ways;
    for (int code = 0; code < 16; ++code) {
        const std::string cc = conditions[code];
        if (code >= 2) {
            for (const char* form : {".S (taken)", ".S (not taken)", ".W (taken)", ".W (not taken)"}) {
                ways.push_back("B" + cc + form);
            }
        }
        if (code != 1) ways.push_back("DB" + cc + " (condition true)");
        if (code != 0) {
            for (const char* way : {" (branch)", " (expired)"}) ways.push_back("DB" + cc + way);
        }
        if (code != 1) ways.push_back("S" + cc + " Dn (true)");
        if (code != 0) ways.push_back("S" + cc + " Dn (false)");
    }
    return ways;
}

TEST_F(CycleCosts, SettingsTakeEveryWayThatCostsDifferently) {
    std::set<std::string> seen;
    for (const Setting& setting : kSettings) {
        for (uint32_t word = 0; word < 0x10000; ++word) {
            seen.insert(family(cycle_table::instruction_cost(word, setting.machine)));
        }
    }
    std::vector<std::string> ways = conditional_ways();
    ways.insert(ways.end(), {
                                "BNE.W (odd target)",
                                "DBF (odd target)",
                                "DBEQ (odd target)",
                                "BRA.S (odd target)",
                                "BSR.S",
                                "BSR.W (odd target)",
                                "CHK.W Dn,Dn (trap)",
                                "CHK.W Dn,Dn (within bound)",
                                "CHK.W #imm,Dn (trap)",
                                "CHK.W (An),Dn (trap)",
                                "CHK.W (An),Dn (within bound)",
                                "DIVU.W Dn,Dn (zero divide)",
                                "DIVS.W (An),Dn (zero divide)",
                                "DIVU.W #imm,Dn",
                                "DIVS.W #imm,Dn (zero divide)",
                                "MOVEM.L Dn,(An) (no registers)",
                                "MOVEM.W (An)+,Dn",
                                "JMP (An) (odd target)",
                                "JSR d8(PC,Xn)",
                                "JSR d8(PC,Xn) (odd target)",
                                "JMP abs.W (odd target)",
                                "RTS (odd target)",
                                "RTS",
                                "RTR (odd target)",
                                "RTE (user mode)",
                                "RTE",
                                "RTE (odd target)",
                                "TRAPV (trap)",
                                "TRAPV",
                                "LSL.L Dn,Dn (count 0)",
                                "ROXR.B Dn,Dn (count 0)",
                                "ANDI (user mode)",
                                "ANDI #imm (to SR)",
                                "EORI (user mode)",
                                "STOP #imm",
                                "STOP (user mode)",
                                "MOVE to SR.W Dn",
                                "MOVE to SR (user mode)",
                            });
    for (const std::string& way : ways) EXPECT_TRUE(seen.count(way)) << way;
}

}  // namespace
