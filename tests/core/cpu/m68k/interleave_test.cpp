/*
 * Checks how M68kExecute shares time between the two CPUs in interleaved mode. Each has a count of
 * cycles done and a target, which run_to sets before it lets both run. Targets are totals, so a
 * second line asks for twice the first. A callback on memory access notes which CPU is at work and
 * where its turn is to end.
 */
#include "tests/core/cpu/m68k/m68k_fixture.h"

namespace {

class Interleave : public M68kFixture {
protected:
    // Both CPUs run TST.W (A0), 8 cycles, over and over.
    void SetUp() override {
        load(Words(200, 0x4a50));
        VexaCpuCyclesDone = VexaSubCpuCyclesDone = 0;
        on_access = [this] {
            const bool is_main = M68kCurrent == &VexaCpu;
            const char name = is_main ? 'm' : 's';
            // Only the first access after a change of CPU is noted, so several turns of one CPU in
            // a row give a single letter.
            if (order.ends_with(name)) return;
            order += name;
            const int32_t done = is_main ? VexaCpuCyclesDone : VexaSubCpuCyclesDone;
            (is_main ? main_aims : sub_aims).push_back(done + M68kCurrent->cycles_left);
        };
    }

    static void run_to(int32_t main_target, int32_t sub_target) {
        VexaCpuCyclesTarget = main_target;
        VexaSubCpuCyclesTarget = sub_target;
        EXPECT_EQ(M68kExecute(0, kM68kInterleaved), 0);
        EXPECT_EQ(M68kCurrent, &VexaSubCpu);
    }

    std::string order;
    std::vector<int> main_aims, sub_aims;
};

TEST_F(Interleave, TakesTwentyTurnsToALine) {
    run_to(488, 795);
    // What each turn leaves of the 488, rounded down: 488 * 19 / 20 is 463, 488 * 18 / 20 is 439.
    const int main_short[] = {463, 439, 414, 390, 366, 341, 317, 292, 268, 244,
                              219, 195, 170, 146, 122, 97,  73,  48,  24,  0};
    const int sub_short[] = {753, 713, 674, 634, 594, 555, 515, 475, 436, 396,
                             356, 317, 277, 237, 198, 158, 118, 79,  39,  0};
    ASSERT_EQ(order.size(), 40U);
    EXPECT_EQ(order[0], 'm');
    for (int turn = 0; turn < 20; ++turn) {
        EXPECT_EQ(main_aims[turn], 488 - main_short[turn]);
        EXPECT_EQ(sub_aims[turn], 795 - sub_short[turn]);
    }
    EXPECT_EQ(VexaCpuCyclesDone, 488);
    // 795 is no multiple of 8, so the 100th TST.W ends at 800.
    EXPECT_EQ(VexaSubCpuCyclesDone, 800);
    EXPECT_EQ(VexaSubCpu.pc, kCode + 200);
}

TEST_F(Interleave, SkipsTurnsWithoutBudget) {
    run_to(148, 241);
    EXPECT_EQ(order, "msmsmsmsmsmsms");
}

TEST_F(Interleave, StoppedCpuKeepsTimeAndWakesForTheOthersInterrupt) {
    VexaSubCpu.sr = 0x2000;
    VexaSubCpu.exec_flags = kM68kStopped;
    run_to(488, 795);
    // The stopped CPU reads nothing, so the turns of the main one merge.
    EXPECT_EQ(order, "m");
    EXPECT_EQ(VexaSubCpuCyclesDone, 795);

    on_access = [] {
        if (VexaSubCpu.exec_flags & kM68kStopped) VexaSubCpu.irql = 2;
    };
    run_to(2 * 488, 2 * 795);
    EXPECT_EQ(VexaSubCpu.exec_flags, 0);
    EXPECT_EQ(VexaSubCpu.pc, handler_of(26) + 2 * 188);  // the interrupt, then NOPs for 751 cycles
}

}  // namespace
