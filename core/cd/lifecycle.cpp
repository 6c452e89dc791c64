// Start-up, memory map, reset and shutdown of the Sega CD.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/cd/cd.h"
#include "core/cd/controller.h"
#include "core/cd/drive.h"
#include "core/cd/gate_array.h"
#include "core/cd/graphics.h"
#include "core/cd/main_bus.h"
#include "core/cd/poll_detector.h"
#include "core/cd/ram_cartridge.h"
#include "core/cd/sub_bus.h"
#include "core/cd/sub_cpu.h"
#include "core/cd/word_ram.h"
#include "core/console_bus.h"
#include "core/cpu/m68k/m68k.h"

namespace {

// What the BIOS expects at the end of a formatted, empty backup RAM: a volume name, the free blocks
// and the number of files (four times each), and a signature.
constexpr char kBackupRamFooter[] =
    "___________\0\0\0\0\x40"
    "\0\x7d\0\x7d\0\x7d\0\x7d\0\0\0\0\0\0\0\0"
    "SEGA_CD_ROM\0\x01\0\0\0"
    "RAM_CARTRIDGE___";
constexpr size_t kFooterSize = sizeof kBackupRamFooter - 1;
static_assert(kFooterSize == 64);

void clear_memories(mcd_state& cd) {
    std::memset(cd.prg_ram, 0, sizeof cd.prg_ram);
    std::memset(cd.word_ram2M, 0, sizeof cd.word_ram2M);
    std::memset(cd.pcm_ram, 0, sizeof cd.pcm_ram);
    std::memset(cd.bram, 0, sizeof cd.bram);
    std::memcpy(cd.bram + kBackupRamSize - kFooterSize, kBackupRamFooter, kFooterSize);
}

void map_main_cpu() {
    VexaCpu.read8 = VexaCdMainRead8;
    VexaCpu.read16 = VexaCdMainRead16;
    VexaCpu.read32 = VexaCdMainRead32;
    VexaCpu.write8 = VexaCdMainWrite8;
    VexaCpu.write16 = VexaCdMainWrite16;
    VexaCpu.write32 = VexaCdMainWrite32;
    map_main_cpu_fetch(Vexa.rom, std::min(Vexa.romsize, kBiosSize));
}

void map_sub_cpu() {
    VexaSubCpu.read8 = VexaCdSubRead8;
    VexaSubCpu.read16 = VexaCdSubRead16;
    VexaSubCpu.read32 = VexaCdSubRead32;
    VexaSubCpu.write8 = VexaCdSubWrite8;
    VexaSubCpu.write16 = VexaCdSubWrite16;
    VexaSubCpu.write32 = VexaCdSubWrite32;
    for (unsigned bank = 0; bank < std::size(VexaSubCpu.fetch); ++bank) {
        M68kMapFetch(VexaSubCpu, bank, 1, mcd().prg_ram);
    }
    M68kMapFetch(VexaSubCpu, 0, kPrgRamSize >> 16, mcd().prg_ram);
    M68kMapFetch(VexaSubCpu, kSubWordRam >> 16, kWordRamSize >> 16, mcd().word_ram2M);
}

}  // namespace

int VexaCdInit() { return VexaSubCpuInit(); }

void VexaCdExit() { VexaCdClose(); }

void VexaCdMemoryMapInit() {
    map_main_cpu();
    map_sub_cpu();
    reset_poll_detector();
}

int VexaCdReset(int hard) {
    mcd_state& cd = mcd();
    // The reset brings back 2M mode, and the image it shows is the two banks joined.
    if (word_ram_split()) VexaCdWordRam1MTo2M(cd.word_ram);
    if (hard) clear_memories(cd);
    std::memset(cd.s68k_regs, 0, sizeof cd.s68k_regs);
    cd.pcm = {};
    cd.m = {};
    cd.m.state_flags = kSubResetPending;
    bus_word(cd.bios, kHintVectorLow - 2) = 0xffff;
    bus_word(cd.bios, kHintVectorLow) = 0xffff;
    memory_mode() = kModeRet;

    VexaCddReset();
    VexaCdcReset();
    VexaGfxReset();
    VexaCdWordRamMap(memory_mode());
    reset_ram_cartridge(hard);
    return 0;
}
