// Makes a loaded image the machine's cartridge.
#include "core/bus.h"
#include "core/cd/cd.h"
#include "core/machine.h"
#include "core/media/cartridge.h"
#include "core/save_ram.h"
#include "core/words.h"

namespace {

// The words 4efa fffe, JMP to itself: a program that runs off the end of the image stops there.
constexpr uint32_t kTrap = 0xfffe4efa;

constexpr uint32_t kHeaderName = 0x150;

}  // namespace

int VexaCartInsert(uint8_t* rom, unsigned size) {
    if (rom) store_le(rom + size, kTrap);
    Vexa.rom = rom;
    Vexa.romsize = size;

    if (cd_attached()) {
        VexaCdMemoryMapInit();
    } else {
        VexaMapSetup();
        if (rom) VexaSaveRamDetect();
    }
    return VexaCoreReset(1);
}

int VexaRomTitleCompare(const char* text) {
    for (uint32_t i = 0; text[i] != '\0'; ++i) {
        if (bus_byte(Vexa.rom, kHeaderName + i) != static_cast<uint8_t>(text[i])) return 1;
    }
    return 0;
}
