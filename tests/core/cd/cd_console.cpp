/*
 * Builds a console around a CD record and gives the tests their disc images, sub CPU programs and
 * drive commands. The constructor boots it, after which a test may insert a disc or start a
 * program on the sub CPU. The emulator keeps hooks and the inserted disc in globals, so the
 * destructor closes the disc and clears the hooks, or the next test would inherit them.
 */
#include "tests/core/cd/cd_console.h"

#include <string>

#include "core/cd/disc_image.h"
#include "core/cd/drive.h"
#include "core/cd/read_ahead.h"
#include "core/copy.h"
#include "core/media/cartridge.h"

CdConsole::CdConsole() {
    VexaHardware = kHardwareCd;
    VexaSubCpuCyclesDone = VexaSubCpuCyclesTarget = 0;
    boot(Cartridge(kBiosSize));
}

CdConsole::~CdConsole() {
    VexaCdUnload();
    VexaCdReadAheadFree();
    VexaCdTrayOpenHook = nullptr;
    VexaCdTrayCloseHook = nullptr;
    VexaCdProgressHook = nullptr;
    VexaMessageHook = nullptr;
    VexaStateProgressHook = nullptr;
}

void CdConsole::boot(const Cartridge& bios) {
    VexaCopySwap16(cd.bios, bios.file().data(), kBiosSize / 2);
    VexaCartInsert(reinterpret_cast<uint8_t*>(&cd), kBiosSize);
}

void CdConsole::start_sub_cpu(std::initializer_list<Words> instructions) {
    const Bytes program =
        Cartridge().vector(0, 0x8000).vector(1, kSubEntry).code(kSubEntry, instructions).file();
    VexaCopySwap16(cd.prg_ram, program.data(), program.size() / 2);
    // The vectors are taken when the sub CPU leaves reset, so the program has to be in place
    // first. Writing 0 before 1 forces a restart even if the CPU is already running.
    VexaCdMainWrite8(0xa12001, 0);
    VexaCdMainWrite8(0xa12001, 1);
}

Bytes CdConsole::sector_data(int lba) {
    Bytes data(2048);
    for (size_t i = 0; i < data.size(); ++i) data[i] = lba + i * 7 + (i >> 8);
    // Sector 258 thus begins with 2 and 1, the low and high bytes of its number; without this,
    // sectors 256 apart would be equal.
    data[1] = lba >> 8;
    return data;
}

Bytes CdConsole::disc_image(int sectors, bool raw) {
    Bytes image;
    for (int lba = 0; lba < sectors; ++lba) {
        const Bytes data = sector_data(lba);
        // A raw sector is 16 + 2048 + 288 = 2352 bytes.
        image.insert(image.end(), raw ? 16 : 0, 0xaa);
        image.insert(image.end(), data.begin(), data.end());
        image.insert(image.end(), raw ? 288 : 0, 0xbb);
    }
    return image;
}

void CdConsole::insert_disc(int sectors, bool raw) {
    const char* name = raw ? "disc.bin" : "disc.iso";
    write_file(name, disc_image(sectors, raw));
    ASSERT_EQ(Insert_CD(name, raw), 0);
}

void CdConsole::set_controller(int first, std::initializer_list<uint8_t> values) {
    set_gate8(0x05, first);
    for (const uint8_t value : values) set_gate8(0x07, value);
}

Bytes CdConsole::controller(int first, int count) {
    set_gate8(0x05, first);
    Bytes values;
    for (; count > 0; --count) values.push_back(gate8(0x07));
    return values;
}

void CdConsole::command_drive(std::string_view nibbles) {
    for (size_t i = 0; i < 10; ++i) {
        set_gate8(0x42 + i, i < nibbles.size() ? std::stoi(std::string(1, nibbles[i]), nullptr, 16) : 0);
    }
}
