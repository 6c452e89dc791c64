// A savestate of a running scene is damaged, shown in its slot, loaded and played on.
#include <zlib.h>

#include <filesystem>

#include "core/owners.h"
#include "core/words.h"
#include "platform/common/config.h"
#include "platform/common/save_files.h"
#include "platform/device/menu/screens.h"
#include "tests/fuzz/machine.h"

constexpr Machine kFuzzedMachine = Machine::FUZZ_MACHINE;
const Step::Kind kEndOfFuzzedKinds = Step::kKindCount;

namespace {

constexpr char kPlainName[] = "mds/game.mds";
constexpr char kGzipName[] = "mds/game.mds.gz";

constexpr bool kHasChunks = kFuzzedMachine == Machine::kCd;
constexpr size_t kHeaderSize = kHasChunks ? 12 : 32;
// The five memories, the 68000, the machine, the VDP, the Z80, the PSG and the FM chip.
constexpr uint32_t kCartridgePartSizes[] = {0x10000, 0x10000, 0x2000, 128, 128, 96, 32, 64, 96, 112, 516};

// The state as it was saved, with room for its last part to grow. Large blocks are slow to get from ASan.
uint8_t saved[0x110000];

// Most of a state is memory, where any value will do. Damage goes to each part alike, large or small.
struct Part {
    uint8_t id;
    uint32_t size;
    uint8_t* bytes;
};

std::vector<Part> read_parts() {
    const File file = open_file(kPlainName, "rb");
    Input rest = Input(saved, std::fread(saved, 1, sizeof saved, file.get())).subspan(kHeaderSize);
    std::vector<Part> parts;
    while (!rest.empty()) {
        const uint8_t id = kHasChunks ? take<uint8_t>(rest) : parts.size();
        const uint32_t size = kHasChunks ? take<uint32_t>(rest) : kCartridgePartSizes[id];
        parts.push_back({id, size, saved + (rest.data() - saved)});
        rest = rest.subspan(size);
    }
    return parts;
}

// With gzip it is stored, not deflated, which would take longer than all the rest.
void write_parts(const char* name, const std::vector<Part>& parts) {
    gzFile file = gzopen(name, name == kGzipName ? "wb0" : "wbT");
    gzwrite(file, saved, kHeaderSize);
    for (const Part& part : parts) {
        if (kHasChunks) {
            gzputc(file, part.id);
            gzwrite(file, &part.size, sizeof part.size);
        }
        gzwrite(file, part.bytes, part.size);
    }
    gzclose(file);
}

size_t place_among(size_t count, size_t distance, const Step& step) {
    return step.address & kFromEnd ? count - 1 - distance % count : distance % count;
}

template <typename Field>
void patch(const Part& part, const Step& step) {
    if (part.size < sizeof(Field)) return;
    const size_t index =
        place_among(part.size / sizeof(Field), step.address % kFromEnd / sizeof(Field), step);
    store_le<Field>(part.bytes + index * sizeof(Field), step.value);
}

// A part that is mostly memory has its registers at the end.
void scramble(const std::vector<Part>& parts, const Step& step) {
    constexpr uint32_t kMostRegisters = 0x204;
    const uint32_t odds = 4 << step.address % 5;
    std::minstd_rand random(step.value);
    for (const Part& part : parts) {
        for (uint32_t left = std::min(part.size, kMostRegisters); left >= 4; left -= 4) {
            if (random() % odds == 0) store_le(part.bytes + part.size - left, awkward_value(random));
        }
    }
}

void damage_part(std::vector<Part>& parts, const Step& step) {
    constexpr uint32_t kMostGrowth = 4;
    Part& part = parts[(step.address >> kPartShift) % parts.size()];
    switch (step.kind) {
        case Step::kPatch8: patch<uint8_t>(part, step); break;
        case Step::kPatch32: patch<uint32_t>(part, step); break;
        case Step::kScramble: scramble(parts, step); break;
        case Step::kResizePart: part.size = step.value % (part.size + 1 + kMostGrowth); break;
        case Step::kRenumberPart: part.id = step.value % (2 * parts.size()); break;
        default: break;
    }
}

// Here the part's number scales the offset.
void damage_file(const char* name, const Step& step) {
    constexpr int kScales = 12;
    if (step.kind != Step::kPatchFile && step.kind != Step::kCutFile) return;
    const size_t size = std::filesystem::file_size(name);
    if (size == 0) return;
    const size_t at =
        place_among(size, step.address % kFromEnd << (step.address >> kPartShift) % kScales, step);
    if (step.kind == Step::kCutFile) {
        std::filesystem::resize_file(name, at);
    } else {
        const File file = open_file(name, "r+b");
        std::fseek(file.get(), at, SEEK_SET);
        std::fputc(step.value & 0xff, file.get());
    }
}

void save_damaged_state(const Scene& scene) {
    currentConfig.frontOptions &= ~kFrontGzipStates;
    require(saveLoad(0, 0) == 0, "the machine can be saved");
    currentConfig.frontOptions |= kFrontGzipStates;

    const char* name = scene.settings.flags & kWithGzip ? kGzipName : kPlainName;
    std::vector<Part> parts = read_parts();
    for (const Step& step : scene.steps) damage_part(parts, step);
    write_parts(name, parts);
    for (const Step& step : scene.steps) damage_file(name, step);
}

}  // namespace

std::vector<Bytes> make_seeds() {
    std::vector<Bytes> seeds;
    for (Scene scene : valid_scenes(kFuzzedMachine)) {
        if (seeds.size() % 8 == 0) scene.settings.flags |= kWithGzip;
        scene.settings.undrawn_frames = 0x3;
        seeds.push_back(scene_file(scene));

        // A program that sets its devices up anew after the load undoes much of the damage.
        Steps& steps = scene.steps;
        steps.insert(steps.end() - steps.size() / 2,
                     {{Step::kRepeatFromHere, 0, 0, 0}, {Step::kRepeatFromHere, 1, 0, 0}});
        steps.push_back({Step::kScramble, 0, 1, static_cast<uint32_t>(seeds.size())});
        seeds.push_back(scene_file(scene));
    }
    return seeds;
}

void run_input(Input input) {
    const Scene scene = read_scene(input);
    ScenePlayer player(scene, kFuzzedMachine);
    if (!player.loaded()) return;
    player.play(1);
    save_damaged_state(scene);
    player.visit_menu();
    player.play(1);

    Vexa.m.paletteDirty = kPaletteWritten;  // as every attempt to load leaves it
    const size_t before = machine_hash();
    menu_state_preview(0);
    require(machine_hash() == before, "a preview leaves the machine as it was");
    if (saveLoad(1, 0) != 0) {
        require(machine_hash() == before, "a failed load leaves the machine as it was");
        return;
    }
    // A load by hot key goes straight on, with the sound and the screen set up for the machine before it.
    player.play_on(1);
    VexaOptions ^= kOptionFastRenderer;
    player.play(1);
}
