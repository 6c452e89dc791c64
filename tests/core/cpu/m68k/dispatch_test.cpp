/*
 * Checks how the jump table shares out the 65536 opcode words: when it is built, how many words
 * are no instruction, and whether the rest match a list on disk.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tests/core/cpu/m68k/m68k_fixture.h"

namespace {

using Dispatch = M68kFixture;

// A word counts as an instruction when its handler is none of the three that serve 0x4afc, line A
// and line F.
bool is_instruction(uint32_t word) {
    const M68kHandler handler = M68kJumpTable[word];
    return handler != M68kJumpTable[0x4afc] && handler != M68kJumpTable[0xa000] &&
           handler != M68kJumpTable[0xf000];
}

TEST_F(Dispatch, FirstRunOnlyBuildsTheTable) {
    load({kNop});
    M68kTableBuilt = 0;
    std::fill(std::begin(M68kJumpTable), std::end(M68kJumpTable), nullptr);
    // This run finds no table, builds it and spends nothing; the next one runs 25 NOPs.
    EXPECT_EQ(run(100), 0);
    EXPECT_EQ(cpu.pc, kCode);
    EXPECT_EQ(run(100), 100);
}

TEST_F(Dispatch, SharesOutAllOpcodeWords) {
    M68kInit();
    const auto words_like = [](uint32_t word) {
        return std::count(std::begin(M68kJumpTable), std::end(M68kJumpTable), M68kJumpTable[word]);
    };
    EXPECT_EQ(words_like(0x4afc), 11529);
    EXPECT_EQ(words_like(0xa123), 4096);
    EXPECT_EQ(words_like(0xf123), 4096);
}

TEST_F(Dispatch, InstructionsAreExactlyTheListedWords) {
    std::ifstream list(VEXA_VECTORS "/m68k-valid-opcodes.txt");
    if (!list) GTEST_SKIP() << "no list of opcodes";
    std::vector<bool> listed(0x10000);
    for (std::string line; std::getline(list, line);) {
        unsigned low = 0, high = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%x-%x", &low, &high), 2);
        // Both ends of a range are included, and at() throws on a word past 0xffff.
        for (unsigned word = low; word <= high; ++word) listed.at(word) = true;
    }
    M68kInit();
    for (uint32_t word = 0; word < listed.size(); ++word) {
        ASSERT_EQ(is_instruction(word), listed[word]) << std::hex << word;
    }
}

}  // namespace
