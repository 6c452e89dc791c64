// Plays a scene, and watches for writes that ASan cannot see: those from one member of a record into the
// next.
#pragma once

#include "core/cd/mcd_state.h"
#include "tests/fuzz/program.h"

class ScenePlayer {
public:
    // Loads the scene's program as a player would, and fills the memories with noise.
    ScenePlayer(const Scene& scene, Machine machine);

    // False when the scene has damaged its header so that the loader refuses it.
    bool loaded() const { return loaded_; }

    // The first sets the screen and the sound up, as leaving the menu does.
    void play(int frames);
    void play_on(int frames);
    // Changes the options, and resets the game if the scene wants it.
    void visit_menu() const;

private:
    void check_cd_record() const;

    Settings settings_;
    bool loaded_;
    int frame_ = 0;
    uint32_t rom_size_ = 0;
    size_t bios_hash_ = 0;
    cd_track_table track_table_ = {};
};

// Holds as long as no savestate has been loaded.
void require_spare_members_untouched();

// Of everything that a savestate can change, as it lies in memory.
size_t machine_hash();
