// The console as a whole: its state record, the options it runs under, and the slots through which it
// reaches the front-end.
#pragma once

#include <cstddef>
#include <cstdint>

// Stored in savestates as it lies in memory.
struct machine_misc {
    uint8_t readCounter;  // counts bus-request reads; stands in for the H counter in the chunked loop
    uint8_t z80Run;       // kZ80...
    uint8_t padPhase[2];  // six-button protocol
    int16_t scanline;     // kChunkedFrame while the chunked loop runs
    int8_t paletteDirty;  // kPalette...
    uint8_t versionReg;
    uint8_t pal;
    uint8_t sramReg;        // kSram..., in save_ram.h
    uint16_t z80Bank;       // bits 15-23 of the Z80's window onto the 68000 bus
    uint16_t zramLastRead;  // with zramRepeat, feeds games that wait for a Z80 that is switched off
    uint8_t zramRepeat;
    uint8_t reserved15;
    uint8_t padTimeout[2];  // lines since the port was last written
    uint16_t eepromAddr;
    uint8_t eepromCycle;
    uint8_t eepromSlave;
    uint8_t reserved22[2];
    uint16_t dmaWordsLeft;
    uint8_t reserved26[2];
    uint32_t frame;
};
static_assert(sizeof(machine_misc) == 32);
static_assert(offsetof(machine_misc, z80Bank) == 10);
static_assert(offsetof(machine_misc, eepromAddr) == 18);
static_assert(offsetof(machine_misc, dmaWordsLeft) == 24);

constexpr uint8_t kZ80OwnsBus = 0x1;  // the 68000 has not requested its bus
constexpr uint8_t kZ80InStep = 0x2;   // the per-line loop has it running line by line

constexpr int16_t kChunkedFrame = -1;

constexpr int8_t kPaletteClean = 0;
constexpr int8_t kPaletteWritten = 1;  // colour RAM changed during this frame
constexpr int8_t kPaletteStale = 2;    // must be rebuilt, but did not change in mid-frame

// Stored in savestates as it lies in memory. The bits are named in video/registers.h.
struct video_state {
    uint8_t reg[32];
    uint32_t command;  // first control word in the high half, second in the low
    uint8_t pending;   // 1 while only the first word has arrived
    uint8_t type;
    uint16_t addr;
    uint32_t status;
    uint8_t pendingInts;
    int8_t fifoCount;
    uint8_t reserved[18];
};
static_assert(sizeof(video_state) == 64);
static_assert(offsetof(video_state, status) == 40);

struct machine_state {
    uint16_t ram[0x8000];
    uint16_t vram[0x8000];
    uint8_t zram[0x2000];
    uint8_t io_regs[16];
    uint16_t cram[64];  // 0000BBB0GGG0RRR0
    uint16_t vsram[64];
    uint8_t* rom;  // the cartridge; with the Sega CD attached, its mcd_state
    uint32_t romsize;
    machine_misc m;
    video_state video;
};

extern machine_state Vexa;

constexpr uint32_t VexaVersion = 0x133;

extern uint32_t VexaOptions;
constexpr uint32_t kOptionFm = 0x1;
constexpr uint32_t kOptionPsg = 0x2;
constexpr uint32_t kOptionZ80 = 0x4;
constexpr uint32_t kOptionStereo = 0x8;
constexpr uint32_t kOptionFastRenderer = 0x10;
constexpr uint32_t kOptionSixButtons = 0x20;
constexpr uint32_t kOptionAccurateTiming = 0x40;
constexpr uint32_t kOptionAccurateSprites = 0x80;
constexpr uint32_t kOptionUncentredH32 = 0x100;
constexpr uint32_t kOptionSoundRestart = 0x200;  // unread here; the front-end restarts sound when it changes
constexpr uint32_t kOptionCdPcm = 0x400;
constexpr uint32_t kOptionCdAudio = 0x800;
constexpr uint32_t kOptionCdGraphics = 0x1000;
constexpr uint32_t kOptionCdBetterSync = 0x2000;
constexpr uint32_t kOptionDisplayMode3 = 0x4000;  // unread here; set by the front-end
constexpr uint32_t kOptionCdRamCartridge = 0x8000;
constexpr uint32_t kOptionNoVdpFifo = 0x10000;

extern uint32_t VexaHardware;
constexpr uint32_t kHardwareCd = 0x1;

inline bool cd_attached() { return VexaHardware & kHardwareCd; }

extern int32_t VexaSkipRender;
constexpr int32_t kSkipNothing = 0;
constexpr int32_t kSkipPicture = 1;
constexpr int32_t kSkipPictureAndSound = 2;

extern int32_t VexaRegionForce;       // one region, or 0 for the cartridge's own
extern int32_t VexaRegionPreference;  // up to three regions, the favourite in the lowest nibble
constexpr int32_t kRegionJapanNtsc = 1;
constexpr int32_t kRegionJapanPal = 2;
constexpr int32_t kRegionUsa = 4;
constexpr int32_t kRegionEurope = 8;

extern uint32_t VexaPadState[2];  // a set bit is a pressed button
constexpr uint32_t kPadUp = 0x1;
constexpr uint32_t kPadDown = 0x2;
constexpr uint32_t kPadLeft = 0x4;
constexpr uint32_t kPadRight = 0x8;
constexpr uint32_t kPadB = 0x10;
constexpr uint32_t kPadC = 0x20;
constexpr uint32_t kPadA = 0x40;
constexpr uint32_t kPadStart = 0x80;
constexpr uint32_t kPadZ = 0x100;
constexpr uint32_t kPadY = 0x200;
constexpr uint32_t kPadX = 0x400;
constexpr uint32_t kPadMode = 0x800;

extern uint32_t VexaSoundFlags;
constexpr uint32_t kSoundFmChanged = 0x1;
constexpr uint32_t kSoundSplitFrame = 0x2;  // this frame's sound is rendered in two halves

// Times on the main 68000's clock; see clock.h.
extern uint32_t VexaCpuCyclesTotal;  // all finished frames since the last reset
extern int32_t VexaZ80SyncCycle;     // how far into the frame the Z80 has been run
extern int32_t VexaBusReqCycle;      // when its bus was last requested

// After each drawn line; returns how many lines to skip. The only slot that may not be null.
extern int (*VexaLineHook)(int line, void* lineOut);
extern void (*VexaSoundHook)(int samples);
extern void (*VexaCartProgressHook)(int percent);
extern void (*VexaMessageHook)(const char* text);
extern void (*VexaStateProgressHook)(const char* text);

int VexaCoreInit();
// A hard reset also clears the memories. Returns 1, and changes nothing, without a cartridge.
int VexaCoreReset(int hard);
void VexaCoreExit();
