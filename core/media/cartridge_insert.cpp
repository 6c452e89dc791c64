// Makes a loaded image the machine's cartridge.
#include <cstring>

#include "core/bus.h"
#include "core/cd/cd.h"
#include "core/console_bus.h"
#include "core/cpu/m68k/m68k.h"
#include "core/machine.h"
#include "core/media/cartridge.h"
#include "core/save_ram.h"
#include "core/words.h"

namespace {

// The words 4efa fffe, JMP to itself: a program that runs off the end of the image stops there.
constexpr uint32_t kTrap = 0xfffe4efa;

constexpr uint32_t kHeaderName = 0x150;
constexpr unsigned kVectorsAndHeader = 0x200;
constexpr uint32_t kResetVector = 4;

}  // namespace

bool looks_like_a_rom(uint8_t* image, unsigned size) {
    if (size <= kVectorsAndHeader) return false;
    // The start address is a long held as two host-order words, high half first. In an image of
    // 0x80000 bytes, a start of 0x200 passes and one of 0x80000 fails.
    const uint32_t start =
        static_cast<uint32_t>(bus_word(image, kResetVector)) << 16 | bus_word(image, kResetVector + 2);
    return (start & kByteAddressMask) < size;
}

int VexaCartInsert(uint8_t* rom, unsigned size) {
    // The buffer goes on past the image, so the trap fits even when the image fills its last bank.
    if (rom) store_le(rom + size, kTrap);
    Vexa.rom = rom;
    Vexa.romsize = size;

    if (cd_attached()) {
        VexaCdMemoryMapInit();
    } else {
        VexaMapSetup();
        if (rom) {
            VexaSaveRamDetect();
            mirror_rom_behind_trap();
        }
    }
    return VexaCoreReset(1);
}

void mirror_rom_behind_trap() {
    const uint32_t end = Vexa.romsize;
    if (cd_attached() || end == 0 || end % kBankSize != 0 || end >= kWorkRamStart) return;
    // The copy leaves out the first four bytes, so the trap stays where the stack vector would be.
    // `end` is at least one bank here, so the source is a full bank.
    std::memcpy(Vexa.rom + end + sizeof kTrap, Vexa.rom + sizeof kTrap, kBankSize - sizeof kTrap);
    // For an image of 0x80000 bytes this is bank 8.
    M68kMapFetch(VexaCpu, end / kBankSize, 1, Vexa.rom + end);
}

int VexaRomTitleCompare(const char* text) {
    for (uint32_t i = 0; text[i] != '\0'; ++i) {
        if (bus_byte(Vexa.rom, kHeaderName + i) != static_cast<uint8_t>(text[i])) return 1;
    }
    return 0;
}
