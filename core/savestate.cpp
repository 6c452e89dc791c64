/*
 * Saves and loads the cartridge machine as one flat record, StateFile, passed through the area
 * function pointers; with a CD attached, the work goes to the Sega CD's functions instead. A save
 * fills the record from the live machine and writes as much of its front as the options ask for. A
 * load reads into a separate record and checks it before anything reaches Vexa, then copies the
 * memories, cleans up the loaded values and restores the processors and sound chips.
 */
#include "core/savestate.h"

#include <cstdio>
#include <cstring>

#include "core/cd/cd.h"
#include "core/cpu/m68k/m68k.h"
#include "core/cpu_host.h"
#include "core/machine.h"
#include "core/owners.h"
#include "core/sound/fm.h"
#include "core/sound/psg.h"
#include "core/z80_devices.h"
#include "core/z80_host.h"

size_t (*areaRead)(void* buffer, size_t size, size_t count, void* file);
size_t (*areaWrite)(const void* buffer, size_t size, size_t count, void* file);
int (*areaEof)(void* file);
int (*areaSeek)(void* file, long offset, int whence);
int (*areaClose)(void* file);

namespace {

struct state_header {
    char magic[8];
    uint32_t version;
    uint32_t format;
    uint8_t reserved[16];
};

// The name fills four of the eight magic bytes and the rest are zero, where kCdStateMagic goes on
// with letters, so comparing all eight tells the two kinds apart.
constexpr state_header kHeader{"Vexa", VexaVersion, 0x21, {}};

// The order and sizes of the members are the file format itself. The assertions below fail the
// build if a change to a member's type shifts the offsets that existing files use.
struct StateFile {
    state_header header;  // not examined on a load
    decltype(Vexa.ram) ram;
    decltype(Vexa.vram) vram;
    decltype(Vexa.zram) zram;
    decltype(Vexa.cram) cram;
    decltype(Vexa.vsram) vsram;
    m68k_save_block cpu;
    machine_misc m;
    video_state video;

    // The file ends early, before the blocks that the options leave out.
    z80_save_block z80;
    uint8_t psg[kPsgSaveSize];
    uint8_t fm[kFmRegsSize];
};
static_assert(offsetof(StateFile, vram) == 0x10020);
static_assert(offsetof(StateFile, cram) == 0x22020);
static_assert(offsetof(StateFile, vsram) == 0x220a0);
static_assert(offsetof(StateFile, video) == 0x221a0);
static_assert(offsetof(StateFile, z80) == 0x221e0);
static_assert(sizeof(StateFile) == 0x224b4);

constexpr size_t kEndOfFixedPart = offsetof(StateFile, z80);
constexpr size_t kEndOfZ80 = offsetof(StateFile, psg);
constexpr size_t kEndOfPsg = offsetof(StateFile, fm);
constexpr size_t kEndOfFm = sizeof(StateFile);

static_assert(sizeof kCdStateMagic == sizeof kHeader.magic);

bool is_cd_state(const state_header& header) {
    return std::memcmp(header.magic, kCdStateMagic, sizeof kCdStateMagic) == 0;
}

// Tested from the last block back, because a file can only be cut at its end: with FM on and PSG
// off, the Z80 and PSG blocks are still written.
size_t length_under_options() {
    if (VexaOptions & kOptionFm) return kEndOfFm;
    if (VexaOptions & kOptionPsg) return kEndOfPsg;
    if (VexaOptions & kOptionZ80) return kEndOfZ80;
    return kEndOfFixedPart;
}

// Both records give these members the same names.
template <typename To, typename From>
void copy_memories(To& to, const From& from) {
    std::memcpy(to.ram, from.ram, sizeof to.ram);
    std::memcpy(to.vram, from.vram, sizeof to.vram);
    std::memcpy(to.zram, from.zram, sizeof to.zram);
    std::memcpy(to.cram, from.cram, sizeof to.cram);
    std::memcpy(to.vsram, from.vsram, sizeof to.vsram);
    to.m = from.m;
    to.video = from.video;
}

bool save_machine(StateFile& state, void* file) {
    // This changes the running machine too, so that it goes on from the same point as one that
    // loads the state.
    Vexa.m.scanline = 0;
    drop_carried_cycles();

    state.header = kHeader;
    copy_memories(state, Vexa);
    VexaCpuSaveBlock(&state.cpu, kMainCpu);
    VexaZ80SaveBlock(&state.z80);
    std::memcpy(state.psg, PsgSaveArea, sizeof state.psg);
    std::memcpy(state.fm, FmRegs(), sizeof state.fm);
    return write_state_bytes(&state, length_under_options(), file);
}

// A block that the file holds only a part of counts as missing.
void restore_optional_blocks(const StateFile& state, size_t length) {
    if (length >= kEndOfZ80) {
        VexaZ80LoadBlock(&state.z80);
    } else if (length_under_options() >= kEndOfZ80) {
        // The loaded Z80 memory has replaced the old, so a Z80 without a block of its own starts
        // afresh instead of running on from its former registers.
        VexaZ80Reset();
    }
    if (length >= kEndOfPsg) std::memcpy(PsgSaveArea, state.psg, sizeof state.psg);
    if (length >= kEndOfFm) std::memcpy(FmRegs(), state.fm, sizeof state.fm);
    // Runs even when the file had no FM block; the chip is then rebuilt from the registers it
    // already held.
    if (VexaOptions & kOptionFm) FmRestoreRegs();
}

bool load_machine(StateFile& state, void* file) {
    const size_t wanted = length_under_options();
    const size_t length = areaRead(&state, 1, wanted, file);
    // A state saved with fewer options is shorter but valid. One saved with none ends at 0x221e0
    // and still loads with FM on, provided that the stream reports its end; any other short read
    // fails. Blocks beyond what the current options want are not read.
    const bool ends_early = length >= kEndOfFixedPart && length < wanted && areaEof(file);
    if ((length != wanted && !ends_early) || is_cd_state(state.header)) return false;

    // No step from here on can fail, so every check belongs above this line.
    copy_memories(Vexa, state);
    sanitise_loaded_misc();
    drop_carried_cycles();
    VexaCpuLoadBlock(&state.cpu, kMainCpu);
    restore_optional_blocks(state, length);
    return true;
}

bool scan_header(bool saving, void* file) {
    state_header header = kHeader;
    if (saving) return write_state_bytes(&header, sizeof header, file);
    return areaRead(&header, 1, sizeof header, file) == sizeof header && !is_cd_state(header);
}

// A block that the file holds only a part of is read as far as it goes.
template <typename Block>
void read_block(void* file, size_t offset, Block& block) {
    if (areaSeek(file, static_cast<long>(offset), SEEK_SET) >= 0) areaRead(&block, 1, sizeof block, file);
}

bool scan_machine(bool saving, void* file) {
    // The record takes 0x224b4 bytes, about 137 KB, so it lives on the heap. Running out of memory
    // fails the scan before the machine is touched.
    const HeapArray<StateFile> state = allocate_zeroed<StateFile>(1);
    if (!state) return false;
    return saving ? save_machine(state[0], file) : load_machine(state[0], file);
}

}  // namespace

// Without a read or write flag this succeeds and leaves the file alone; with both, it saves.
int VexaStateScan(unsigned flags, void* file) {
    if (!(flags & (kStateWrite | kStateRead))) return 0;
    const bool saving = flags & kStateWrite;
    if (cd_attached()) return saving ? VexaCdSaveState(file) : VexaCdLoadState(file);
    const bool done = flags & kStateWholeMachine ? scan_machine(saving, file) : scan_header(saving, file);
    return done ? 0 : 1;
}

int VexaLoadStatePicture(void* file) {
    if (cd_attached()) return VexaCdLoadStateVideo(file);
    // Reading the header checks the kind of state before any video memory is overwritten.
    if (!scan_header(false, file)) return 1;
    read_block(file, offsetof(StateFile, vram), Vexa.vram);
    read_block(file, offsetof(StateFile, cram), Vexa.cram);
    read_block(file, offsetof(StateFile, vsram), Vexa.vsram);
    read_block(file, offsetof(StateFile, video), Vexa.video);
    return 0;
}

void drop_carried_cycles() {
    // Setting done equal to target leaves neither processor ahead or behind.
    VexaCpuCyclesDone = VexaCpuCyclesTarget;
    VexaSubCpuCyclesDone = VexaSubCpuCyclesTarget;
    VexaCpu.cycles_left = 0;
    VexaZ80SyncCycle = 0;
    VexaBusReqCycle = 0;
}

void sanitise_loaded_misc() {
    Vexa.m.scanline = 0;
    Vexa.m.pal = Vexa.m.pal != 0;
    Vexa.m.z80Bank &= kZ80BankMask;
}
