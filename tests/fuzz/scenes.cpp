// Programs that set each device to work, for the search to start from.
#include <array>

#include "core/cd/gate_registers.h"
#include "core/video/registers.h"
#include "tests/fuzz/addresses.h"
#include "tests/fuzz/program.h"

namespace {

using enum Step::Kind;

constexpr uint32_t kUsualOptions = kOptionFm | kOptionPsg | kOptionZ80 | kOptionStereo | kOptionCdPcm |
                                   kOptionCdAudio | kOptionCdGraphics | kOptionCdRamCartridge;

// The first words of VDP commands.
constexpr uint32_t kToVram = 0x4000;
// These are 32 bits wide so that a shift by 16 into the upper half of a command stays unsigned.
constexpr uint32_t kToCram = 0xc000;
// vdp_dma() shifts the 0x20 down to 0x10 in the second word, the bit that chooses VSRAM there.
constexpr uint32_t kToVsram = 0x4020;

// The step keeps 24 bits of the address, as many as the 68000's bus has.
Step by_main(Step::Kind kind, uint32_t address, uint32_t value = 0) { return {kind, 0, address, value}; }
Step by_sub(Step::Kind kind, uint32_t address, uint32_t value = 0) { return {kind, 1, address, value}; }
Step vdp(VdpRegister number, uint8_t value) { return by_main(kVdpRegister, number, value); }
Step gate8(uint32_t offset, uint8_t value) { return by_sub(kWrite8, sub_cpu::kGate + offset, value); }
Step gate16(uint32_t offset, uint16_t value) { return by_sub(kWrite16, sub_cpu::kGate + offset, value); }
Step controller(uint32_t number, uint8_t value) { return by_sub(kControllerRegister, number, value); }
Step drive(uint32_t nibbles) { return by_sub(kDriveCommand, 0, nibbles); }

// Packed as Assembler::add() takes it apart: 64 words to CRAM give the value 0xc0000040.
Step dma(uint32_t source, uint32_t destination, uint16_t words) {
    return by_main(kVdpDma, source, destination << 16 | words);
}

// The code overwrites the address and value but leaves the first byte, which holds the kind.
// z80_program() takes the same seven bytes out again.
Step z80_code(std::array<uint8_t, 7> bytes) {
    Step step = by_main(kZ80Code, 0);
    std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(&step) + 1);
    return step;
}

Steps operator+(Steps first, const Steps& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The table registers hold the upper bits of VRAM addresses: plane A is at 0xc000, plane B at
// 0xe000, the window at 0xb000 and the horizontal scroll table at 0xfc00. The sprite register
// becomes 0x78 and must agree with kSpriteTable, where kWithSprites puts its table.
Steps picture(uint8_t mode3, uint8_t mode4) {
    return {vdp(kRegMode2, kMode2DisplayEnable | kMode2DmaEnable | kMode2VintEnable),
            vdp(kRegMode3, mode3),
            vdp(kRegMode4, mode4),
            vdp(kRegPlaneA, 0x30),
            vdp(kRegPlaneB, 0x07),
            vdp(kRegWindow, 0x2c),
            vdp(kRegSprites, kSpriteTable >> 9),
            vdp(kRegHscroll, 0x3f),
            vdp(kRegPlaneSize, 0x11),
            vdp(kRegWindowX, kWindowAfterEdge | 15),
            vdp(kRegWindowY, 3)};
}

// A counter of 7 asks for an interrupt on every eighth line. After a wait the colours are written,
// then VRAM from 0xf000, which is kSpriteTable: 0x3000 comes from the command's first word and
// 0xc000 from the 3 in its second.
Steps raster_effects() {
    return {vdp(kRegMode1, kMode1HintEnable),
            vdp(kRegHintCounter, 7),
            by_main(kWait, 0, 1000),
            by_main(kWrite32, main_cpu::kVdpControl, kToCram << 16),
            by_main(kStream, main_cpu::kVdpData, 40),
            by_main(kWrite32, main_cpu::kVdpControl, (kToVram | 0x3000) << 16 | 3),
            by_main(kStream, main_cpu::kVdpData, 40),
            by_main(kPoll, main_cpu::kVdpControl, 10),
            by_main(kRead16, main_cpu::kVdpCounter),
            by_main(kRead32, main_cpu::kVdpData)};
}

Steps transfers() {
    // Both sources are odd, which vdp_dma() takes as the sign of a fill or a copy; bit 23 tells
    // the copy apart.
    constexpr uint32_t kFill = 0x000001;
    constexpr uint32_t kCopy = 0x800001;
    // The fill must come last, as it waits for the write to the data port to give it a value. The
    // VSRAM transfer reads 32 words up to the end of work RAM and 8 past it.
    return {dma(main_cpu::kWorkRam, kToVram, 0x400),
            dma(0x200, kToCram, 64),
            dma(main_cpu::kWorkRam + 0xffc0, kToVsram, 40),
            dma(kCopy, kToVram, 0x100),
            dma(kFill, kToVram, 0x100),
            by_main(kWrite16, main_cpu::kVdpData, 0x1234)};
}

Steps music(uint8_t algorithm) {
    // Order matters here. The upper part of a frequency, at 0xac and 0xa6, is held until the lower
    // part at 0xa8 and 0xa2 is written, and the key-on at 0x28 comes last, when the channel is
    // fully set up.
    constexpr uint8_t kGlobals[][2] = {{0x22, 0x0b}, {0x24, 0xf0}, {0x26, 0xf0}, {0x27, 0x4f},
                                       {0x2b, 0x80}, {0x2a, 0xc0}, {0xac, 0x22}, {0xa8, 0x69},
                                       {0xb6, 0xf7}, {0xa6, 0x22}, {0xa2, 0x69}, {0x28, 0xf2}};
    constexpr uint8_t kOperator[][2] = {{0x32, 0x71}, {0x42, 0x10}, {0x52, 0x1f}, {0x62, 0x8f}, {0x82, 0x1f}};
    Steps steps = {by_main(kFmRegister, 0xb2, 0x30 | algorithm)};
    // The four operators of a channel lie 4 apart, so 0x32 is followed by 0x36, 0x3a and 0x3e.
    for (uint32_t slot = 0; slot < 0x10; slot += 4) {
        for (const auto& write : kOperator) steps.push_back(by_main(kFmRegister, write[0] + slot, write[1]));
    }
    for (const auto& write : kGlobals) steps.push_back(by_main(kFmRegister, write[0], write[1]));
    for (const uint8_t byte : {0x8e, 0x0f, 0x90, 0xe7, 0xf2})
        steps.push_back(by_main(kWrite8, main_cpu::kPsg, byte));
    return steps;
}

Steps z80_and_pads() {
    // The three pieces form one program of 21 bytes, and its rst 0 starts it over. The main CPU
    // must request the bus before it reads Z80 RAM, and must give it back or the Z80 stays halted.
    return {z80_code({0xed, 0x56, 0xfb, 0x32, 0x00, 0x60, 0x3c}),  // im 1; ei; ld (0x6000),a; inc a
            z80_code({0x32, 0x01, 0x40, 0x2a, 0x00, 0x80, 0x3c}),  // ld (0x4001),a; ld hl,(0x8000); inc a
            z80_code({0x32, 0x11, 0x7f, 0x22, 0x04, 0x80, 0xc7}),  // ld (0x7f11),a; ld (0x8004),hl; rst 0
            by_main(kWrite16, main_cpu::kZ80BusRequest, 0x100),
            by_main(kPoll, main_cpu::kZ80BusRequest, 2),
            by_main(kPoll, main_cpu::kZ80Ram + 0x1000, 20),
            by_main(kWrite16, main_cpu::kZ80BusRequest, 0),
            by_main(kWrite8, main_cpu::kIo + 3, 0x40),
            by_main(kRead8, main_cpu::kIo + 3),
            by_main(kWrite8, main_cpu::kIo + 3, 0)};
}

// The header entry is made of the letters RA, a zero byte and the kind: 0x52410020 for a kind of
// 0x20. The end is the last address that belongs to the memory, not the one after it.
Steps save_memory_header(uint8_t kind, uint32_t end) {
    return {by_main(kHeaderLong, 0x1b0, 'R' << 24 | 'A' << 16 | kind),
            by_main(kHeaderLong, 0x1b4, main_cpu::kSaveRam), by_main(kHeaderLong, 0x1b8, end)};
}

// The control write maps the memory in before it is used. The long write fills its last four
// bytes, while the read has two bytes inside and two past the end.
Steps battery_ram() {
    return save_memory_header(0x20, main_cpu::kSaveRam + 0x3fff) +
           Steps{by_main(kWrite8, main_cpu::kSaveRamControl, 1),
                 by_main(kWrite32, main_cpu::kSaveRam + 0x3ffc, ~0u),
                 by_main(kRead32, main_cpu::kSaveRam + 0x3ffe), by_main(kWrite8, main_cpu::kRomBanks + 4)};
}

// Writes a few bytes, then reads two.
Steps eeprom(uint32_t port, uint32_t wiring) {
    // 0xa0 addresses the chip for writing and 0x1f is the place in it, the last before 0x20, so
    // the second data byte meets the end of a page. 0xa1 addresses it for reading; the 0xff bytes
    // after it keep the data line high, so that the chip can drive it.
    Steps steps = save_memory_header(0x40, main_cpu::kSaveRam + 1);
    for (const uint32_t byte : {0xa0 | kEepromStartFirst, 0x1fu, 0xffu, 0x55 | kEepromStopAfter,
                                0xa1 | kEepromStartFirst, 0xffu, 0xff | kEepromStopAfter}) {
        steps.push_back(by_main(kEepromByte, port, byte | wiring));
    }
    return steps;
}

Steps mailbox() {
    // The steps of the two CPUs end up in separate programs, so their order in the list does not
    // hold between them. The main CPU's wait gives the other one time to open its interrupt mask
    // and start polling before the command arrives.
    return {gate8(kGateIrqMask, 0x7e),
            gate8(kGateTimer, 0x20),
            by_sub(kRead16, sub_cpu::kGate + kGateFontPixels),
            by_sub(kWrite32, sub_cpu::kBackupRam + 0x3ffe, ~0u),
            by_sub(kPoll, sub_cpu::kGate + kGateCommands, 30),
            by_main(kWait, 0, 500),
            by_main(kWrite16, main_cpu::kGate + kGateCommands, 1),
            by_main(kWrite8, main_cpu::kGate, 1),
            by_main(kWrite8, main_cpu::kRamCartridgeEnable, 1),
            by_main(kWrite8, main_cpu::kRamCartridge + 1, 1)};
}

// A seek and a resume bring the first sector at once; a play command waits for the disc to spin up.
Steps disc_reading(uint8_t destination) {
    // The mask lets in levels 4 and 5, for the drive and the controller. Writing the controller's
    // register 6 starts the data transfer, so its length, destination and address are set before
    // that. Both CPUs then poll for data, as the destination decides which of them gets any.
    return {gate8(kGateIrqMask, 0x30),
            gate8(kGateDriveHandshake, kHandshakeRequest),
            drive(0x40000201),
            drive(0x70000000),
            controller(1, 0x62),
            controller(10, 0x84),
            controller(2, 0xff),
            controller(3, 0x3f),
            gate8(kGateCdcMode, destination),
            gate16(kGateDmaAddress, 0xfff0),
            controller(6, 0),
            by_sub(kPoll, sub_cpu::kGate + kGateHostData, 20),
            by_sub(kPoll, sub_cpu::kGate + kGateCdcData - 1, 16),
            by_main(kPoll, main_cpu::kGate + kGateHostData, 20),
            by_sub(kWait, 0, 0x2800)};
}

Steps drive_commands() {
    Steps steps;
    // The report number is the fourth nibble of command 2: report 3 gives 0x20030100.
    for (uint32_t report = 0; report < 7; ++report) steps.push_back(drive(0x20000100 | report << 16));
    // The type matters: as an int, 0x8 and above would be shifted into the sign bit.
    for (const uint32_t command : {0x3, 0x6, 0x8, 0xa, 0x1, 0xd, 0xc, 0x0})
        steps.push_back(drive(command << 28));
    return steps;
}

Steps rotation(uint16_t stamp_size) {
    Steps steps = {gate8(kGateIrqMask, 0x02), gate8(kGateMemoryMode, 0x08)};
    uint32_t offset = kGateGraphics;
    // The values go to eight consecutive words, and writing the last, the trace vector base,
    // starts the drawing, so the other seven must come first. The int{} gives the list a single
    // type.
    for (const int value : {int{stamp_size}, 0x8000, 0x0f, 0xf000, 0x0b, 0x40, 0x20, 0x0400}) {
        steps.push_back(gate16(offset, value));
        offset += 2;
    }
    return steps + Steps{dma(main_cpu::kWordRam + 2, kToVram, 0x100)};
}

Steps split_word_ram() {
    // Accesses are placed across the ends of the memories. Each transfer from 0x1ff00 takes 0x200
    // bytes, half of them before the 128 KB boundary and half after it. The main CPU's wait lets
    // the sub CPU switch the mode first.
    return {gate8(kGateMemoryMode, kMode1M | 0x10),
            by_sub(kWrite32, sub_cpu::kWordRam + 0x3fffe, 0x01020304),
            by_sub(kWrite8, sub_cpu::kWordRam + 1, 5),
            by_sub(kRead32, sub_cpu::kWordRamBank + 0x1fffe),
            by_main(kWait, 0, 100),
            by_main(kWrite32, main_cpu::kCellView + 0x1fffe, 1),
            by_main(kWrite8, main_cpu::kGate + kGateMemoryMode, kModeDmna),
            dma(main_cpu::kCellView + 0x1ff00, kToVram, 0x100),
            dma(main_cpu::kWordRam + 0x1ff00, kToVram, 0x100),
            dma(main_cpu::kPrgWindow + 0x1ff00, kToVram, 0x100)};
}

Steps samples() {
    Steps steps;
    // Pairs of register and value. Register 7 comes first because it selects the channel that the
    // next ones set up, and register 8 comes last because it turns that channel on with a cleared
    // bit: 0xfd has bit 1 clear, for channel 1.
    constexpr uint8_t kWrites[][2] = {{7, 0xc1}, {0, 0xff}, {1, 0x7f}, {3, 0x18},
                                      {5, 0xf0}, {6, 0xff}, {8, 0xfd}};
    // The chip's registers sit at odd addresses, so register 8 is at offset 0x11.
    for (const auto& write : kWrites)
        steps.push_back(by_sub(kWrite8, sub_cpu::kPcm + 2 * write[0] + 1, write[1]));
    return steps +
           Steps{by_sub(kRead32, sub_cpu::kPcm + 0x24), by_sub(kWrite32, sub_cpu::kPcmRam + 0x1ffe, 1)};
}

Scene scene(const Steps& steps, uint32_t options = 0, uint16_t flags = 0, uint8_t title = 0) {
    Settings settings = {};
    // Options are toggled, not added: naming kOptionZ80 turns it off, while kOptionFastRenderer,
    // which is not among the usual ones, is turned on.
    settings.options = kUsualOptions ^ options;
    settings.flags = flags | kWithSprites;
    settings.rate = 44100;
    settings.noise_mask = 0xffff;
    settings.frames = 1;
    settings.title = title;
    settings.read_ahead = 4;
    return {settings, steps};
}

std::vector<Scene> cartridge_scenes() {
    const Steps busy = picture(kMode3HscrollVaries, kMode4Wide) + transfers() + music(2) + z80_and_pads();
    const Steps shaded =
        picture(kMode3VscrollColumns | kMode3HscrollVaries | kMode3HscrollFine, kMode4ShadowHighlight);
    const Steps interlaced = picture(0, kMode4Wide | kMode4DoubleInterlace);
    std::vector<Scene> scenes = {
        scene(busy),
        scene(busy, kOptionFastRenderer | kOptionZ80 | kOptionStereo),
        scene(busy + raster_effects(), kOptionSixButtons | kOptionAccurateSprites, kWithReset),
        scene(shaded + raster_effects(), 0, kWith16Bit),
        scene(shaded, kOptionAccurateSprites, kWith16Bit | kWithNativeColours),
        scene(interlaced, kOptionAccurateTiming),
        scene(battery_ram()),
        scene(eeprom(main_cpu::kSaveRam + 1, 0)),
        scene(eeprom(main_cpu::kSaveRam + 1, kEepromSplitLines), 0, 0, 1),
        scene(eeprom(main_cpu::kSaveRam, 0), 0, 0, 3),
        scene(z80_and_pads() + Steps{by_main(kCall, main_cpu::kWorkRam + 0x1000)}),
        scene(busy, 0, kWithRawCode),
        scene({by_main(kWrite16, main_cpu::kZ80BusRequest, 0)}),
    };
    // Algorithm 2 is already part of the busy scenes.
    for (const uint8_t algorithm : {0, 4, 5, 7}) scenes.push_back(scene(music(algorithm)));
    return scenes;
}

std::vector<Scene> cd_scenes() {
    const Steps screen = picture(0, kMode4Wide);
    std::vector<Scene> scenes = {
        scene(screen + mailbox() + samples() + music(2) + z80_and_pads(), 0, kWithReset),
        scene(mailbox() + drive_commands(), kOptionCdBetterSync, kWithEmptyDisc),
        scene(screen + split_word_ram() + disc_reading(7), kOptionFastRenderer),
        scene(screen + raster_effects() + transfers(), kOptionCdBetterSync),
        scene({by_sub(kCall, sub_cpu::kWordRam + 0x1000), by_main(kCall, main_cpu::kWordRam + 0x3000)}),
        scene(disc_reading(2) + samples(), kOptionCdBetterSync, kWithRawCode),
    };
    // Destinations 3, 5 and 7 get raw sectors, 2 and 4 do not, so both forms occur without a scene
    // for every pair.
    for (const uint8_t destination : {2, 3, 4, 5, 7}) {
        scenes.push_back(scene(disc_reading(destination), 0, destination % 2 ? kWithRawSectors : 0));
    }
    // The values set none, the lower two, the third, and all of the lowest three bits.
    for (const uint16_t stamp_size : {0, 3, 4, 7}) scenes.push_back(scene(rotation(stamp_size) + samples()));
    return scenes;
}

}  // namespace

std::vector<Scene> valid_scenes(Machine machine) {
    return machine == Machine::kCd ? cd_scenes() : cartridge_scenes();
}
