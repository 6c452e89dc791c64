// Game Genie and address:value codes from a patch file.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kCheatDescriptionOffset = 12;

struct cheat_entry {
    char text[64];  // the code as written, and from kCheatDescriptionOffset its description
    uint32_t active;
    uint32_t address;
    uint16_t value;
    uint16_t saved;  // the game's own word at the address
};

inline const char* cheat_description(const cheat_entry& cheat) {
    return cheat.text + kCheatDescriptionOffset;
}

extern cheat_entry* VexaCheatList;  // null when empty
extern int VexaCheatCount;

// Replaces the list with the file's codes, skipping lines that hold none. -1 when it cannot be opened.
int VexaCheatLoad(const char* path);

// Once the game is inserted: saves the words that the codes replace and switches on those marked AUTO.
void VexaCheatReadOriginals();

// Patches or restores the cartridge image. Active codes for other addresses are written once.
void VexaCheatApply();

void VexaCheatFree();
