/*
 * Brings the core's global state to a known start, feeds it a cartridge, runs frames and takes it
 * down again. The settings are globals that outlast a test, so the constructor assigns them anew
 * before it starts the core. The core works on memory that the Console owns: the line buffer and
 * rom_.
 */
#include "tests/support/console.h"

#include "core/copy.h"
#include "core/cpu/m68k/m68k.h"
#include "core/frame.h"
#include "core/media/cartridge.h"
#include "core/sound/sound.h"
#include "core/video/renderer.h"

Console::Console() {
    VexaOptions = kDefaultOptions;
    VexaHardware = 0;
    VexaSkipRender = kSkipNothing;
    VexaRegionForce = 0;
    VexaRegionPreference = kRegionUsa;
    VexaCpuCyclesDone = VexaCpuCyclesTarget = 0;
    VexaSampleRate = 22050;
    VexaSoundBuffer = nullptr;
    VexaSoundHook = nullptr;
    VexaDraw2FB = nullptr;
    VexaLineHook = [](int /*line*/, void* /*lineOut*/) { return 0; };
    VexaLineOutPtr = line;
    VexaLineOutputSelect(kLineOut8);
    VexaCoreInit();
}

Console::~Console() {
    VexaCoreExit();
    // The members die right after this body, so the globals must not go on pointing into them.
    Vexa.rom = nullptr;
    Vexa.romsize = 0;
    VexaLineOutPtr = nullptr;
    VexaSoundBuffer = nullptr;
}

void Console::insert(const Cartridge& cartridge) {
    const Bytes& file = cartridge.file();
    // Like the loader, reach to the end of the bank that follows the last byte.
    rom_.assign(((file.size() | 0xffff) + 1) / 2, 0);
    // A file of 0x10000 bytes gets a buffer of 0x20000; what the copy does not reach stays 0.
    VexaCopySwap16(rom_.data(), file.data(), file.size() / 2);
    VexaCartInsert(reinterpret_cast<uint8_t*>(rom_.data()), file.size());
}

void Console::run_frames(int count) {
    for (int frame = 0; frame < count; ++frame) VexaRunFrame();
}
