// The Sega CD's savestate: a header, then chunks of an id byte, a length and one part of the machine.
#include "core/savestate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "core/cd/audio_tracks.h"
#include "core/cd/cd.h"
#include "core/cd/gate_array.h"
#include "core/cd/poll_detector.h"
#include "core/cd/word_ram.h"
#include "core/cpu_host.h"
#include "core/log.h"
#include "core/owners.h"
#include "core/sound/fm.h"
#include "core/sound/psg.h"
#include "core/words.h"
#include "core/z80_host.h"

namespace {

// A longer length is taken for damage, whatever the id, before its data is read or skipped.
constexpr uint32_t kLongestChunk = kPrgRamSize;

// These values go into the file as they are, so renumbering them would break existing states.
// machine_has() relies on the split at kChunkSubCpu, and StateReader keeps a bit for each id in 32
// bits, so kChunkIdEnd must stay at 32 or below.
enum ChunkId : uint8_t {
    kChunkMainCpu = 1,
    kChunkRam,
    kChunkVram,
    kChunkZ80Ram,
    kChunkCram,
    kChunkVsram,
    kChunkMisc,
    kChunkVideo,
    kChunkZ80,
    kChunkPsg,
    kChunkFm,
    kChunkSubCpu,  // from here on, the Sega CD's own
    kChunkPrgRam,
    kChunkWordRam,
    kChunkPcmRam,
    kChunkBackupRam,
    kChunkGateArray,
    kChunkPcm,
    kChunkController,
    kChunkDriveReply,
    kChunkDrive,
    kChunkGraphics,
    kChunkCdMisc,
    kChunkIdEnd,
};

// `size_text` is only logged, when a chunk's length in a file differs from the size of its part.
struct Chunk {
    ChunkId id;
    const char* progress_text;
    const char* size_text;
};

// In the order they are written.
constexpr Chunk kChunks[] = {
    {kChunkMainCpu, "Saving.. M68K state", "sizeof(buff)"},
    {kChunkRam, "Saving.. RAM", "sizeof(Vexa.ram)"},
    {kChunkVram, "Saving.. VRAM", "sizeof(Vexa.vram)"},
    {kChunkZ80Ram, "Saving.. ZRAM", "sizeof(Vexa.zram)"},
    {kChunkCram, "Saving.. CRAM", "sizeof(Vexa.cram)"},
    {kChunkVsram, "Saving.. VSRAM", "sizeof(Vexa.vsram)"},
    {kChunkMisc, "Saving.. emu state", "sizeof(Vexa.m)"},
    {kChunkVideo, "Saving.. VIDEO", "sizeof(Vexa.video)"},
    {kChunkZ80, "Saving.. Z80 state", "sizeof(buff)"},
    {kChunkPsg, "Saving.. PSG", "28*4"},
    {kChunkFm, "Saving.. FM", "0x200+4"},
    {kChunkSubCpu, "Saving.. S68K state", "sizeof(buff)"},
    {kChunkPrgRam, "Saving.. PRG_RAM", "sizeof(((mcd_state *)Vexa.rom)->prg_ram)"},
    {kChunkWordRam, "Saving.. WORD_RAM", "sizeof(((mcd_state *)Vexa.rom)->word_ram2M)"},
    {kChunkPcmRam, "Saving.. PCM_RAM", "sizeof(((mcd_state *)Vexa.rom)->pcm_ram)"},
    {kChunkBackupRam, "Saving.. BRAM", "sizeof(((mcd_state *)Vexa.rom)->bram)"},
    {kChunkGateArray, "Saving.. GATE ARRAY regs", "sizeof(((mcd_state *)Vexa.rom)->s68k_regs)"},
    {kChunkPcm, "Saving.. PCM state", "sizeof(((mcd_state *)Vexa.rom)->pcm)"},
    {kChunkDriveReply, "Saving.. CDD", "sizeof(((mcd_state *)Vexa.rom)->cdd)"},
    {kChunkController, "Saving.. CDC", "sizeof(((mcd_state *)Vexa.rom)->cdc)"},
    {kChunkDrive, "Saving.. SCD", "sizeof(((mcd_state *)Vexa.rom)->scd)"},
    {kChunkGraphics, "Saving.. GFX chip", "sizeof(((mcd_state *)Vexa.rom)->rot_comp)"},
    {kChunkCdMisc, "Saving.. MCD state", "sizeof(((mcd_state *)Vexa.rom)->m)"},
};

// The CPUs' registers on their way to or from a file.
struct {
    // The CPU chunks read and write these copies, not the CPUs: gather_state() fills them and
    // restore_chips() hands them back.
    m68k_save_block main;
    m68k_save_block sub;
    z80_save_block z80;
} cpus;

using ByteSpan = std::span<uint8_t>;

template <typename T>
ByteSpan bytes_of(T& part) {
    return {reinterpret_cast<uint8_t*>(&part), sizeof part};
}

// Saving and loading both find a part's address and size here. An id without a part gives an empty
// span. Ask machine_has() first, since the later ids reach into the CD's record.
ByteSpan machine_part(uint8_t id) {
    switch (id) {
        case kChunkMainCpu: return bytes_of(cpus.main);
        case kChunkRam: return bytes_of(Vexa.ram);
        case kChunkVram: return bytes_of(Vexa.vram);
        case kChunkZ80Ram: return bytes_of(Vexa.zram);
        case kChunkCram: return bytes_of(Vexa.cram);
        case kChunkVsram: return bytes_of(Vexa.vsram);
        case kChunkMisc: return bytes_of(Vexa.m);
        case kChunkVideo: return bytes_of(Vexa.video);
        case kChunkZ80: return bytes_of(cpus.z80);
        case kChunkPsg: return {static_cast<uint8_t*>(PsgSaveArea), kPsgSaveSize};
        case kChunkFm: return {static_cast<uint8_t*>(FmRegs()), kFmRegsSize};
        case kChunkSubCpu: return bytes_of(cpus.sub);
        case kChunkPrgRam: return bytes_of(mcd().prg_ram);
        case kChunkWordRam: return bytes_of(mcd().word_ram2M);
        case kChunkPcmRam: return bytes_of(mcd().pcm_ram);
        case kChunkBackupRam: return bytes_of(mcd().bram);
        case kChunkGateArray: return bytes_of(mcd().s68k_regs);
        case kChunkPcm: return bytes_of(mcd().pcm);
        case kChunkController: return bytes_of(mcd().cdc);
        case kChunkDriveReply: return bytes_of(mcd().cdd);
        case kChunkDrive: return bytes_of(mcd().scd);
        case kChunkGraphics: return bytes_of(mcd().rot_comp);
        case kChunkCdMisc: return bytes_of(mcd().m);
        default: return {};
    }
}

bool machine_has(uint8_t id) { return id < kChunkSubCpu || cd_attached(); }

// Brings all state into the parts that the chunks stand for, and drops what none of them holds.
void gather_state() {
    drop_carried_cycles();
    if (cd_attached()) {
        reset_poll_detector();
        remember_audio_position();
        // The vector is patched into the BIOS image, which has no chunk, so it travels in the
        // kChunkCdMisc part. restore_chips() puts it back.
        mcd().m.hint_vector = bus_word(mcd().bios, kHintVectorLow);
    }
    cpus = {};
    VexaCpuSaveBlock(&cpus.main, kMainCpu);
    VexaCpuSaveBlock(&cpus.sub, kSubCpu);
    VexaZ80SaveBlock(&cpus.z80);
}

// A file holds word RAM as the 2M image, whatever the mode.
void join_word_ram() {
    // Converts the live memory in place, so lay_word_ram_out_for_mode() must follow before the
    // machine runs on.
    if (cd_attached() && word_ram_split()) VexaCdWordRam1MTo2M(mcd().word_ram);
}

// Goes by the mode at the time of the call, which after a load may be the file's and not the one
// that join_word_ram() saw.
void lay_word_ram_out_for_mode() {
    if (cd_attached() && word_ram_split()) VexaCdWordRam2MTo1M(mcd().word_ram);
}

// Data starts five bytes after the start of its chunk: one for the id and four for the length, in
// the host's byte order.
bool VexaCdStateChunkWrite(uint8_t id, uint32_t length, const void* data, void* file) {
    return write_state_bytes(&id, sizeof id, file) && write_state_bytes(&length, sizeof length, file) &&
           write_state_bytes(data, length, file);
}

// The Z80's state counts as soon as one of the three sound options is on, and the PSG's also with
// FM alone.
bool is_switched_on(ChunkId id) {
    switch (id) {
        case kChunkZ80: return VexaOptions & (kOptionFm | kOptionPsg | kOptionZ80);
        case kChunkPsg: return VexaOptions & (kOptionFm | kOptionPsg);
        case kChunkFm: return VexaOptions & kOptionFm;
        default: return true;
    }
}

bool write_chunks(void* file) {
    for (const Chunk& chunk : kChunks) {
        const bool on = is_switched_on(chunk.id);
        // Only the Z80's chunk is left out when switched off. Those of the PSG and FM are still
        // written, just without a progress message.
        if (!machine_has(chunk.id) || (chunk.id == kChunkZ80 && !on)) continue;
        if (on && VexaStateProgressHook) VexaStateProgressHook(chunk.progress_text);
        const ByteSpan part = machine_part(chunk.id);
        if (!VexaCdStateChunkWrite(chunk.id, part.size(), part.data(), file)) return false;
    }
    return true;
}

// Reads chunks into copies of its own, so that a bad file is known before the machine is touched.
class StateReader {
public:
    explicit StateReader(void* file) : file_(file) {}

    // Both return false, having logged why, for a bad file.
    bool read_machine() { return read_chunks(kWholeMachine); }
    bool read_picture() { return read_chunks(kPicture); }

    // `id` must be below kChunkIdEnd, the number of copies.
    bool has(uint8_t id) const { return copies_[id].bytes != nullptr; }

    // A short chunk leaves the rest of its part as it was.
    void copy_to_machine() const {
        for (const Chunk& chunk : kChunks) {
            const Copy& copy = copies_[chunk.id];
            if (copy.bytes) std::memcpy(machine_part(chunk.id).data(), copy.bytes.get(), copy.length);
        }
    }

private:
    // Chunks that repeat an id share one buffer, and `length` is the longest of them. After 100
    // bytes and then 40, the first 40 come from the second chunk, the other 60 from the first, and
    // 100 are copied.
    struct Copy {
        HeapArray<uint8_t> bytes;
        uint32_t length = 0;
    };

    // kEnd is a proper end of the file; kFailed alone makes a load return 1.
    enum class Progress { kMore, kEnd, kFailed };

    // Sets of chunks, a bit for each id.
    static constexpr uint32_t kWholeMachine = (1 << kChunkIdEnd) - (1 << kChunkMainCpu);
    // Ids 3, 5, 6 and 8 give 0x168. When just these are wanted, no other chunk sets a bit in
    // `seen_`, so the two are equal once the four have been read.
    static constexpr uint32_t kPicture =
        1 << kChunkVram | 1 << kChunkCram | 1 << kChunkVsram | 1 << kChunkVideo;

    bool read_chunks(uint32_t wanted) {
        Progress progress = read_header();
        // The picture comes early in a file, and the rest is slow to decompress.
        while (progress == Progress::kMore && !(wanted == kPicture && seen_ == kPicture)) {
            progress = read_chunk(wanted);
        }
        // A file that ends between two chunks is accepted even if parts are missing; those keep
        // their present state.
        return progress != Progress::kFailed;
    }

    Progress read_header() {
        char magic[sizeof kCdStateMagic];
        uint32_t version;
        if (!read(magic, sizeof magic)) return fail_short();
        if (std::memcmp(magic, kCdStateMagic, sizeof kCdStateMagic) != 0) return fail("bad header");
        // The version is read to get past it and is not compared with anything.
        return read(&version, sizeof version) ? Progress::kMore : fail_short();
    }

    Progress read_chunk(uint32_t wanted) {
        uint8_t id;
        uint32_t length;
        if (areaEof(file_)) return Progress::kEnd;
        // A stream may notice its end only when a read fails, so the end is tested again here.
        // Running out at an id is the normal way to finish.
        if (!read(&id, sizeof id)) return areaEof(file_) ? Progress::kEnd : fail_short();
        if (!read(&length, sizeof length)) return fail_short();
        if (length > kLongestChunk) return fail("bad length");
        // Without a CD record, machine_part() would have nothing to point into for these ids.
        // Unknown ids above them fail here too, but are skipped when a CD is attached.
        if (!machine_has(id)) return fail("cd chunk in non CD state?");

        // The range test must come first: a shift by 32 or more is undefined, and `copies_` has no
        // element for such an id.
        if (id < kChunkIdEnd && (wanted >> id & 1)) return read_data(id, length);
        if (wanted == kWholeMachine) {
            CORE_LOG("VexaCdLoadState: skipping unknown chunk %i of size %i\n\n", id, length);
        }
        return areaSeek(file_, length, SEEK_CUR) < 0 ? fail_short() : Progress::kMore;
    }

    Progress read_data(uint8_t id, uint32_t length) {
        const uint32_t size = machine_part(id).size();
        if (length != size) {
            const Chunk* chunk = std::ranges::find(kChunks, id, &Chunk::id);
            CORE_LOG("unexpected len %i, wanted %i (%s)\n", length, size, chunk->size_text);
        }
        // The buffer has the size of the part, so a longer chunk would overrun it. A shorter one
        // is merely logged: 100 bytes for a part of 128 leave the last 28 as the machine has them.
        if (length > size) return fail("failed.");

        Copy& copy = copies_[id];
        if (!copy.bytes) copy.bytes = allocate_zeroed<uint8_t>(size);
        if (!copy.bytes) return fail("failed.");
        // A last chunk that announces a single byte but lacks it ends the file without an error.
        // Its length is then not raised, so nothing is copied on its account.
        if (!read(copy.bytes.get(), length))
            return length == 1 && areaEof(file_) ? Progress::kEnd : fail_short();
        copy.length = std::max(copy.length, length);
        seen_ |= 1 << id;
        return Progress::kMore;
    }

    // Succeeds only if every byte arrives. The position counts what was read that way and serves
    // the log.
    bool read(void* bytes, uint32_t length) {
        if (areaRead(bytes, 1, length, file_) != length) return false;
        VexaCdStatePos += length;
        return true;
    }

    // Returns kFailed so that a caller can log and give up in one statement.
    Progress fail(const char* reason) const {
        CORE_LOG("VexaCdLoadState @ %x: %s\n\n", VexaCdStatePos, reason);
        return Progress::kFailed;
    }

    Progress fail_short() const { return fail("areaRead: premature EOF\n"); }

    void* file_;
    uint32_t VexaCdStatePos = 0;
    uint32_t seen_ = 0;
    Copy copies_[kChunkIdEnd];
};

// Runs after the parts have been copied in. A chip whose chunk was not in the file is not
// reloaded.
void restore_chips(const StateReader& state) {
    sanitise_loaded_misc();
    if (state.has(kChunkMainCpu)) VexaCpuLoadBlock(&cpus.main, kMainCpu);
    if (state.has(kChunkSubCpu)) VexaCpuLoadBlock(&cpus.sub, kSubCpu);
    if (state.has(kChunkZ80)) VexaZ80LoadBlock(&cpus.z80);
    if (state.has(kChunkFm)) FmRestoreRegs();
    if (!cd_attached()) return;
    // The fetch maps are in no chunk, so they are made again from the memory mode now in force.
    VexaCdWordRamMap(memory_mode());
    resume_audio_track();
    // If the file had no kChunkCdMisc, this is the vector that gather_state() picked up before the
    // copying, so nothing changes.
    bus_word(mcd().bios, kHintVectorLow) = mcd().m.hint_vector;
}

}  // namespace

// Returns 0 for success and 1 for a failed write. The magic and version must go first, in the
// order in which read_header() takes them.
int VexaCdSaveState(void* file) {
    if (!write_state_bytes(kCdStateMagic, sizeof kCdStateMagic, file)) return 1;
    if (!write_state_bytes(&VexaVersion, sizeof VexaVersion, file)) return 1;
    gather_state();
    join_word_ram();
    const bool written = write_chunks(file);
    // Also needed after a failed write, since the game goes on with this same memory.
    lay_word_ram_out_for_mode();
    return written ? 0 : 1;
}

int VexaCdLoadState(void* file) {
    StateReader state(file);
    // Nothing in the machine has changed up to here, so a bad file leaves the game as it was.
    if (!state.read_machine()) return 1;

    // Fills the CPU copies with the present registers, over which a short chunk is then laid.
    gather_state();
    // The gate array's chunk can change the memory mode, and with it the layout, even if word RAM
    // itself is not in the file. Joining goes by the old mode and laying out by the new one: from
    // 1M to a file in 2M, the memory is joined and stays so.
    const bool affects_word_ram = state.has(kChunkWordRam) || state.has(kChunkGateArray);
    if (affects_word_ram) join_word_ram();
    state.copy_to_machine();
    if (affects_word_ram) lay_word_ram_out_for_mode();
    restore_chips(state);
    return 0;
}

// Replaces just the four picture parts. None of them passes through `cpus` or depends on the
// memory mode, so the steps around a full load are not needed.
int VexaCdLoadStateVideo(void* file) {
    StateReader state(file);
    if (!state.read_picture()) return 1;
    state.copy_to_machine();
    return 0;
}
