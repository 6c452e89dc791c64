// Start-up, reset and shutdown of the console.
#include <cstring>

#include "core/cd/cd.h"
#include "core/cpu/m68k/m68k.h"
#include "core/cpu_host.h"
#include "core/log.h"
#include "core/machine.h"
#include "core/save_ram.h"
#include "core/sound/sound.h"
#include "core/video/registers.h"
#include "core/z80_host.h"

namespace {

constexpr uint32_t kHeaderRegionField = 0x1f0;

constexpr uint8_t kVersionOverseas = 0x80;
constexpr uint8_t kVersionPal = 0x40;
constexpr uint8_t kVersionNoExpansion = 0x20;

int hex_digit_value(uint8_t character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    return 0;
}

// Early cartridges list their regions by letter; later ones give the set as one hexadecimal digit.
int header_regions() {
    int regions = 0;
    // The low byte holds the last of the four characters, so the field is read backwards until
    // nothing but zeros is left. "JUE " adds 0 for the space, then 8, 4 and 1, giving 13. An 'E'
    // counts as the letter for Europe, not as the digit 14.
    for (uint32_t field = VexaCpu.read32(kHeaderRegionField); field != 0; field >>= 8) {
        const uint8_t character = field;
        switch (character) {
            case 'J': regions |= kRegionJapanNtsc; break;
            case 'U': regions |= kRegionUsa; break;
            case 'E': regions |= kRegionEurope; break;
            // A lower-case letter ends the scan, keeping what the characters after it in the field
            // have added.
            case 'j': return regions | kRegionJapanNtsc;
            case 'u': return regions | kRegionUsa;
            case 'e': return regions | kRegionEurope;
            default: regions |= hex_digit_value(character);
        }
    }
    return regions;
}

// Tries the preferences from the lowest nibble up and returns the first that shares a bit with
// `regions`: 0x148 against 13 gives 8, Europe. An empty nibble matches nothing, and without a
// match the whole set is kept.
int narrow_to_preferred(int regions) {
    for (const int shift : {0, 4, 8}) {
        const int preferred = VexaRegionPreference >> shift & 0xf;
        if (preferred & regions) return preferred;
    }
    return regions;
}

// When several regions remain, the order of these tests decides: 13 (Japan, USA and Europe) gives
// 0xc0, a PAL console. A set with no known region counts as overseas NTSC.
uint8_t version_for(int regions) {
    if (regions & kRegionEurope) return kVersionOverseas | kVersionPal;
    if (regions & kRegionUsa) return kVersionOverseas;
    if (regions & kRegionJapanPal) return kVersionPal;
    if (regions & kRegionJapanNtsc) return 0;
    return kVersionOverseas;
}

void pick_region() {
    const int regions = narrow_to_preferred(VexaRegionForce ? VexaRegionForce : header_regions());
    Vexa.m.versionReg = version_for(regions) | kVersionNoExpansion;
    Vexa.m.pal = (Vexa.m.versionReg & kVersionPal) != 0;
}

void reset_vdp() {
    video_state& video = Vexa.video;
    video.reg[kRegMode1] = 0x04;
    video.reg[kRegMode2] = 0x04;
    video.reg[kRegMode4] = 0x81;
    video.reg[kRegIncrement] = 2;
    video.pendingInts = 0;
    video.status = kStatusAlwaysSet | kStatusVblank | (Vexa.m.pal ? kStatusPal : 0);
    Vexa.m.paletteDirty = kPaletteWritten;
}

// Battery RAM that overlaps the ROM stays hidden until the game maps it.
void reset_save_ram(uint8_t previous_control) {
    const bool eeprom = previous_control & kSramEeprom;
    const bool detected = previous_control & kSramDetected;
    // Drops the line levels and any EEPROM transfer under way, but keeps the bits that describe
    // the cartridge's save chip.
    Vexa.m.sramReg = previous_control & (kSramEeprom | kSramDetected);
    if (!eeprom && VexaSaveRam.start >= Vexa.romsize) Vexa.m.sramReg |= kSramMapped;
    CORE_LOG("sram: det: %i; eeprom: %i; start: %06x; end: %06x\n", detected, eeprom, VexaSaveRam.start,
             VexaSaveRam.end);
}

}  // namespace

int VexaCoreInit() {
    // This also forgets `rom` and `romsize`, so a cartridge has to be put in place after this
    // call.
    std::memset(&Vexa, 0, sizeof Vexa);
    VexaPadState[0] = VexaPadState[1] = 0;
    VexaCpuInit();
    VexaZ80Init();
    VexaCdInit();
    VexaSaveRam.release();
    return 0;
}

int VexaCoreReset(int hard) {
    if (Vexa.romsize == 0) return 1;
    // Copied now because clearing Vexa.m below wipes it, and reset_save_ram() still needs it.
    const uint8_t save_ram_control = Vexa.m.sramReg;

    VexaCpuReset();
    VexaCpuCyclesTotal = 0;
    VexaZ80Reset();
    VexaSoundFlags = 0;
    std::memset(Vexa.io_regs, 0, sizeof Vexa.io_regs);
    Vexa.m = {};
    // Stops short of `rom`, so the memories declared before it are cleared while the cartridge
    // pointer and its size survive.
    if (hard) std::memset(&Vexa, 0, offsetof(machine_state, rom));

    // Has to follow the clearing of Vexa.m, where it stores its result, and come before
    // reset_vdp(), which reads `pal` for the status register.
    pick_region();
    reset_vdp();
    VexaSoundReset();
    if (cd_attached()) {
        VexaCdReset(hard);
    } else {
        reset_save_ram(save_ram_control);
    }
    return 0;
}

void VexaCoreExit() {
    if (cd_attached()) VexaCdExit();
    VexaSaveRam.release();
}
