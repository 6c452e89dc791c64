// Changes a scene a step at a time, and knows which addresses and values are worth a try.
#include <random>

#include "core/cd/gate_registers.h"
#include "tests/fuzz/addresses.h"
#include "tests/fuzz/program.h"

// Supplied by libFuzzer. It changes the bytes in place and returns the new size, which is at most
// the limit.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t limit);

namespace {

struct Area {
    uint32_t start;
    // Must not be 0, since address_in() divides by it.
    uint32_t size;
};

constexpr Area kAnywhere = {0, 0x1000000};

// Areas may overlap. A small one inside a larger one makes its addresses more likely to be picked.
constexpr Area kConsoleAreas[] = {
    kAnywhere,
    {0, 0x10000},
    {main_cpu::kZ80Ram, 0x10000},
    {main_cpu::kFm, 4},
    {main_cpu::kZ80Bank, 2},
    {main_cpu::kIo, 0x20},
    {main_cpu::kZ80BusRequest, 1},
    {main_cpu::kZ80Reset, 1},
    {main_cpu::kVdpData, 1},
    {main_cpu::kVdpControl, 1},
    {main_cpu::kVdpData, 0x20},
    {main_cpu::kPsg, 1},
    {main_cpu::kWorkRam, 0x10000},
};

constexpr Area kCartridgeAreas[] = {
    {main_cpu::kSaveRam, 2},     {main_cpu::kSaveRam, 0x4000},   {main_cpu::kSaveRam, 0x180002},
    {main_cpu::kRomBanks, 0x40}, {main_cpu::kSaveRamControl, 1},
};

// The last area ends at 0x7fffff, the RAM cartridge's enable register, which the choice of edges
// in address_in() therefore hits often.
constexpr Area kCdAreas[] = {
    {main_cpu::kGate, 4},          {main_cpu::kGate, 0x40},        {main_cpu::kPrgWindow, 0x20000},
    {main_cpu::kWordRam, 0x20000}, {main_cpu::kCellView, 0x20000}, {main_cpu::kRamCartridge, 0x20000},
    {0x400000, 0x400000},
};

constexpr Area kSubCpuAreas[] = {
    kAnywhere,
    {0, kPrgRamSize},
    {sub_cpu::kWordRam, kWordRamSize},
    {sub_cpu::kWordRamBank, kWordRamBankSize},
    {sub_cpu::kBackupRam, 0x10000},
    {sub_cpu::kPcm, 0x40},
    {sub_cpu::kPcmRam, 0x6000},
    {sub_cpu::kGate, 0x10},
    {sub_cpu::kGate, kGateGraphicsEnd},
    {sub_cpu::kGate, 0x200},
    {sub_cpu::kGate + kGateGraphics, 0x10},
};

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    void change(Scene& scene) {
        Steps& steps = scene.steps;
        // An empty scene has to grow first, because the changes below pick an existing step and
        // below(0) would divide by zero.
        if (steps.empty() || one_in(3)) {
            // The extra 1 allows a place behind the last step.
            steps.insert(steps.begin() + below(steps.size() + 1), new_step());
            return;
        }
        Step& step = steps[below(steps.size())];
        switch (below(5)) {
            case 0: change_bytes(scene.settings); break;
            case 1: change_bytes(step); break;
            case 2: step.value = value(); break;
            case 3: std::swap(step, steps[below(steps.size())]); break;
            default: steps.erase(steps.begin() + below(steps.size())); break;
        }
    }

private:
    uint32_t below(size_t limit) { return random_() % limit; }
    bool one_in(int odds) { return below(odds) == 0; }

    template <typename Record>
    static void change_bytes(Record& record) {
        // The limit equals the size, so the record cannot grow past its end. The new size is
        // ignored, and the record keeps its full length.
        LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(&record), sizeof record, sizeof record);
    }

    uint32_t value() { return awkward_value(random_); }

    // Half of them lie at an edge.
    uint32_t address_in(const Area& area) {
        if (one_in(2)) return area.start + below(area.size);
        // For an area of 0x4000 bytes, this gives offsets 0 to 3 or 0x3ffc to 0x3fff. The
        // remainder brings the offset back inside areas shorter than four bytes, where the
        // subtraction may wrap below 0.
        return area.start + (one_in(2) ? below(4) : area.size - 1 - below(4)) % area.size;
    }

    // Three bytes; most of its opcodes lie behind a prefix.
    uint32_t z80_instruction() {
        constexpr uint8_t kPrefixes[] = {0xcb, 0xdd, 0xed, 0xfd, 0x00};
        // The prefix takes the lowest byte and the other two are random: 0x1234 with 0xcb gives
        // 0x1234cb.
        return below(0x10000) << 8 | pick(kPrefixes, random_());
    }

    const Area& area(bool sub) {
        if (sub) return pick(kSubCpuAreas, random_());
        if (!one_in(3)) return pick(kConsoleAreas, random_());
        return kFuzzedMachine == Machine::kCd ? pick(kCdAreas, random_()) : pick(kCartridgeAreas, random_());
    }

    Step damage() {
        // Relies on the order of the kinds: those from kPatch8 up to kResizePart are patches. The
        // wider range below, used one time in six, also takes in the kinds from kResizePart on.
        const auto patch = static_cast<Step::Kind>(Step::kPatch8 + below(Step::kResizePart - Step::kPatch8));
        const auto any = static_cast<Step::Kind>(Step::kPatch8 + below(Step::kKindCount - Step::kPatch8));
        // The bound is 0x40, 0x80, 0x100, 0x200 or 0x400, which favours low offsets. Half of them
        // are marked as counting from the end.
        const uint32_t offset = below(0x40 << below(5)) | (one_in(2) ? kFromEnd : 0);
        return {one_in(6) ? any : patch, 0, below(0x100) << kPartShift | offset, value()};
    }

    Step new_step() {
        if (kEndOfFuzzedKinds > Step::kPatch8 && !one_in(4)) return damage();
        const bool cd = kFuzzedMachine == Machine::kCd;
        // One time in three, only the kinds before kRead8 are candidates. Otherwise the bound
        // depends on the machine, so a cartridge never gets the kinds from kControllerRegister on.
        const uint32_t kinds = one_in(3) ? Step::kRead8 : cd ? Step::kPatch8 : Step::kControllerRegister;
        const auto kind = static_cast<Step::Kind>(below(kinds));
        // Those later kinds go to the sub CPU, and the ones before kVdpRegister to either CPU.
        // Everything between stays with the main CPU.
        const bool sub =
            cd && (kind >= Step::kControllerRegister || (kind < Step::kVdpRegister && one_in(2)));
        if (kind == Step::kZ80Code) return {kind, 0, z80_instruction(), z80_instruction() << 8};
        // For these kinds the field is not an address to be chosen from an area, so any 24-bit
        // number will do.
        const bool numbered = kind >= Step::kCode && kind != Step::kVdpDma && kind != Step::kEepromByte;
        return {kind, sub, numbered ? below(kAnywhere.size) : address_in(area(sub)), value()};
    }

    std::minstd_rand random_;
};

}  // namespace

uint32_t awkward_value(std::minstd_rand& random) {
    // One draw has only 31 bits, so two are combined to fill all 32.
    if (random() % 2) return random() << 16 ^ random();
    // Half of the powers are the top bit of a byte: bit 7, 15, 23 or 31.
    const uint32_t power = 1u << (random() % 2 ? random() % 4 * 8 + 7 : random() % 32);
    // Lands on or near the power, from 3 below to 1 above: 0x80 gives 0x7d to 0x81. One time in
    // four the power is negated first.
    return (random() % 4 ? power : -power) + random() % 5 - 3;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t limit, unsigned seed) {
    // Runs are slow, so each tries several changes.
    constexpr unsigned kMostChanges = 8;
    Scene scene = read_scene({data, size});
    Mutator mutator(seed);
    // Makes one to eight changes: a seed of 10 gives 10 % 8 = 2, and so three.
    for (unsigned i = 0; i <= seed % kMostChanges; ++i) mutator.change(scene);

    const Bytes file = scene_file(scene);
    // A scene that outgrew the limit is cut off there. The result is the number of bytes written.
    return std::copy_n(file.begin(), std::min(file.size(), limit), data) - data;
}
