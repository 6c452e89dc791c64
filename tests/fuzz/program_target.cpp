// A cartridge, or a Sega CD's boot ROM, of arbitrary code.
#include "tests/fuzz/machine.h"

constexpr Machine kFuzzedMachine = Machine::FUZZ_MACHINE;
// Steps from kPatch8 on damage a savestate, and this target makes none, so the mutator gets the
// kinds before it.
const Step::Kind kEndOfFuzzedKinds = Step::kPatch8;

std::vector<Bytes> make_seeds() {
    std::vector<Bytes> seeds;
    for (const Scene& scene : valid_scenes(kFuzzedMachine)) seeds.push_back(scene_file(scene));
    return seeds;
}

void run_input(Input input) {
    const Scene scene = read_scene(input);
    ScenePlayer player(scene, kFuzzedMachine);
    if (!player.loaded()) return;
    // One to three, so that an input stays quick: a setting of 5 gives 3.
    player.play(1 + scene.settings.frames % 3);
    player.visit_menu();
    player.play(1);
    require_spare_members_untouched();
}
