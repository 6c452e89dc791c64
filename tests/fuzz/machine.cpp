/*
 * Turns a scene into a running machine and checks that emulated code changes only what it may. The
 * constructor applies the settings, loads the program as a cartridge or as a BIOS with a disc,
 * fills the memories with noise, and then records the ROM size, a hash of the BIOS and the track
 * table. Playing runs frames and compares the machine with those records, and on a CD it also
 * compares hashes from before and after each frame. The machine itself lives in globals such as
 * Vexa and mcd(), so a player holds only settings and expectations, and two players would disturb
 * each other.
 */
#include "tests/fuzz/machine.h"

#include <bit>
#include <filesystem>
#include <functional>
#include <random>
#include <string_view>

#include "core/bulk_work.h"
#include "core/cd/gate_array.h"
#include "core/cd/graphics.h"
#include "core/cd/read_ahead.h"
#include "core/cd/word_ram.h"
#include "core/copy.h"
#include "core/cpu/m68k/m68k.h"
#include "core/debug_text.h"
#include "core/frame.h"
#include "core/save_ram.h"
#include "core/sound/fm.h"
#include "core/sound/psg.h"
#include "core/video/renderer.h"
#include "core/z80_host.h"
#include "platform/common/config.h"
#include "platform/common/loader.h"
#include "platform/common/save_files.h"
#include "platform/common/screen.h"
#include "platform/device/emulation.h"
#include "platform/device/frame_output.h"
#include "platform/device/sound_output.h"
#include "tests/fuzz/handheld.h"

namespace {

constexpr int kDiscSectors = 8;
constexpr int kMostReadAhead = 12;
constexpr int32_t kRegions[] = {0, kRegionUsa, kRegionEurope, kRegionJapanNtsc, kRegionJapanPal};

void configure(const Settings& settings) {
    currentConfig.coreOptions = settings.options;
    currentConfig.soundRate = settings.rate;
    currentConfig.regionOverride = pick(kRegions, settings.region);
    // The remainder keeps this between 0 and 11.
    currentConfig.cdReadAhead = settings.read_ahead % kMostReadAhead;
    if (settings.flags & kWithoutSound) currentConfig.frontOptions &= ~kFrontSound;
    if (settings.flags & kWith16Bit) currentConfig.frontOptions |= kFront16Bit;
}

bool load(const Scene& scene, Machine machine) {
    const Cartridge program = main_cpu_program(scene, machine);
    if (machine == Machine::kCartridge) {
        write_file("game.bin", program.file());
        return load_game("game.bin");
    }
    // Built once and shared by all inputs, since the discs do not depend on the scene.
    static const Bytes kDiscs[] = {disc_file(kDiscSectors, false), disc_file(kDiscSectors, true)};
    const uint16_t flags = scene.settings.flags;
    write_file("game.iso", kDiscs[(flags & kWithRawSectors) != 0]);
    // Half a sector is left, so not even the first one can be read whole.
    if (flags & kWithEmptyDisc) std::filesystem::resize_file("game.iso", kSectorSize / 2);
    // On the CD, the main CPU's program runs as the BIOS, and the disc holds only varied bytes
    // behind its signature.
    write_bios(program);
    return load_game(without_audio_tracks("game.iso"));
}

// With gaps, for tiles that are wholly transparent.
const Bytes& noise() {
    // The generator keeps its default seed, so a scene meets the same noise in every run and a
    // failure can be repeated.
    static const Bytes kNoise = [] {
        constexpr size_t kTileBytes = 32;
        std::mt19937 random;
        // Twice the size of word RAM, so that a copy of that size fits from any of 256 starting
        // points: 255/256 of the size plus one whole size is still below two.
        Bytes bytes(2 * kWordRamSize);
        // Every fifth tile is blank. Bytes 128 to 159 belong to tile 4, and 4 % 5 == 4, so they
        // are 0.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i / kTileBytes % 5 == 4 ? 0 : random();
        return bytes;
    }();
    return kNoise;
}

// Instrumented, this would take longer than a frame.
template <typename Memory>
[[clang::no_sanitize("address", "undefined")]] void fill(Memory& memory, const Settings& settings) {
    std::memcpy(memory, &noise()[settings.noise_start * (kWordRamSize >> 8)], sizeof memory);
    auto* words = reinterpret_cast<alias16*>(memory);
    // Clears the same bits in each word, which thins the noise out. A mask of 0 leaves the memory
    // empty.
    for (size_t i = 0; i < sizeof memory / 2; ++i) words[i] &= settings.noise_mask;
}

// Noise alone makes short lists of sprites, which are seldom near the screen.
void crowd_sprites() {
    constexpr int kSprites = 80;
    constexpr int kJustOffScreen = 0x60;
    constexpr uint16_t kSizeBits = 0xf00;
    // The table's place is given in bytes, but vram is an array of words.
    uint16_t* entry = Vexa.vram + kSpriteTable / 2;
    for (int link = 1; link <= kSprites; ++link, entry += 4) {
        // About one entry in sixteen is put at x = 0 or 1 instead of near the screen, since a
        // sprite at x = 0 masks others. For example, 0x0001 becomes 0 and 0x0011 becomes 1.
        const bool masks = entry[3] % 16 == 1;
        // Sprite coordinates start 128 before the screen, so 0x60 is 32 pixels outside it. The
        // range ends 32 pixels beyond the opposite edge.
        entry[0] = kJustOffScreen + entry[0] % (kScreenHeight + 0x40);
        // Keeps the random size but links each entry to the one after it, so that the list runs
        // through all 80.
        entry[1] = (entry[1] & kSizeBits) | link;
        entry[3] = masks ? entry[3] >> 4 & 1 : kJustOffScreen + entry[3] % (kScreenWidth + 0x40);
    }
}

void fill_memories(const Scene& scene) {
    const Settings& settings = scene.settings;
    fill(Vexa.ram, settings);
    fill(Vexa.vram, settings);
    fill(Vexa.cram, settings);
    fill(Vexa.vsram, settings);
    fill(Vexa.zram, settings);
    if (settings.flags & kWithSprites) crowd_sprites();
    // Must follow the fill of zram, which would overwrite the program.
    std::ranges::copy(z80_program(scene), Vexa.zram);
    if (!cd_attached()) return;
    fill(mcd().word_ram2M, settings);
    fill(mcd().pcm_ram, settings);
    const Bytes program = sub_cpu_program(scene).file();
    // The count is in 16-bit words, hence the division. Program RAM gets no noise, only the sub
    // CPU's program.
    VexaCopySwap16(mcd().prg_ram, program.data(), program.size() / 2);
}

size_t hash_of(std::initializer_list<Input> parts) {
    size_t hash = 0;
    for (const Input part : parts) {
        const std::string_view bytes(reinterpret_cast<const char*>(part.data()), part.size());
        // The rotation makes the order of the parts matter. With a plain XOR, two equal parts
        // would cancel out.
        hash = std::rotl(hash, 1) ^ std::hash<std::string_view>()(bytes);
    }
    return hash;
}

// Without the one word that a program may change.
size_t bios_hash() {
    const Input bios = bytes_in(mcd().bios);
    return hash_of({bios.first(kHintVectorLow), bios.subspan(kHintVectorLow + 2)});
}

// Each mode leaves a third of word RAM's room unused, where an overrun of one of its neighbours would land.
size_t idle_word_ram_hash() {
    // When word RAM is split, the idle bank is the first one; otherwise it is the one behind the
    // 2M area.
    return hash_of({bytes_in(mcd().word_ram).subspan(word_ram_split() ? 0 : kWordRamSize, kWordRamBankSize)});
}

void run_watched_cd_frame() {
    const size_t idle_word_ram = idle_word_ram_hash();
    const size_t backup_ram = hash_of({mcd().bram});
    // A job of the graphics chip that outlives 2M mode goes on drawing in that layout.
    const bool late_job = word_ram_split() && graphics_busy();
    VexaRunFrame();
    // A switch of mode moves the idle bank, and then the two hashes would cover different memory.
    // A frame with this much bulk copying may contain such a switch, so the comparison is not
    // trusted.
    const bool mode_may_have_changed = bulk_bytes_in_frame >= kWordRamSize;
    require(mode_may_have_changed || late_job || idle_word_ram_hash() == idle_word_ram,
            "writes stay inside their memory");
    require(VexaSaveRam.changed || hash_of({mcd().bram}) == backup_ram,
            "backup RAM does not change unnoticed");
}

// Compares member by member, so that padding between members cannot make equal tracks differ.
bool same_track(const cd_track& one, const cd_track& other) {
    return std::ranges::equal(bytes_in(one.start), bytes_in(other.start)) && one.kind == other.kind &&
           one.handle == other.handle && one.length == other.length && one.rate == other.rate;
}

template <typename... Members>
bool all_zero(const Members&... members) {
    return (std::ranges::all_of(bytes_in(members), std::logical_not()) && ...);
}

}  // namespace

ScenePlayer::ScenePlayer(const Scene& scene, Machine machine) : settings_(scene.settings) {
    configure(settings_);
    loaded_ = load(scene, machine);
    // After a refused load nothing is recorded, so callers have to ask loaded() before they play.
    if (!loaded_) return;
    fill_memories(scene);
    rom_size_ = Vexa.romsize;
    if (!cd_attached()) return;
    bios_hash_ = bios_hash();
    // Taken before the first frame, as the state that check_cd_record() expects while the tray
    // stays closed.
    track_table_ = mcd().toc;
}

void ScenePlayer::play(int frames) {
    emu_SetupVideoMode();
    if (gp2x_screen_bpp == 16 && (settings_.flags & kWithNativeColours))
        VexaLineOutputSelect(kLineOutNative16);
    start_sound();
    play_on(frames);
}

void ScenePlayer::play_on(int frames) {
    VexaCdReadAheadInit();
    for (; frames > 0; --frames) {
        // Bit n stands for the nth frame since construction, counted from 0, because frame_ runs
        // on from one call to the next. A value of 4 leaves out the picture of the third frame.
        const bool drawn = !(settings_.undrawn_frames >> frame_++ & 1);
        VexaSkipRender = drawn ? kSkipNothing : kSkipPicture;
        if (cd_attached()) {
            run_watched_cd_frame();
        } else {
            VexaRunFrame();
        }
        if (drawn) emu_PresentFrame("", nullptr);
    }
    VexaCdReadAheadFree();

    require(Vexa.rom == romBuffer && Vexa.romsize == rom_size_, "the cartridge stays in place");
    if (cd_attached()) check_cd_record();
}

void ScenePlayer::check_cd_record() const {
    require(bios_hash() == bios_hash_, "nothing writes to the BIOS");
    const cd_track_table& toc = mcd().toc;
    // A first track without a handle means that the disc is gone. The tracks must then be empty,
    // but the count stays as it was.
    const cd_track_table expected =
        toc.tracks[0].handle ? track_table_ : cd_track_table{{}, track_table_.count};
    require(toc.count == expected.count && std::ranges::equal(toc.tracks, expected.tracks, same_track),
            "only the tray changes the track table");
}

void ScenePlayer::visit_menu() const {
    require(flush_battery(), "save RAM can be written");
    VexaDebugStatus();
    // Flips the chosen options, so a second visit restores them.
    VexaOptions ^= settings_.toggled_options;
    if (settings_.flags & kWithReset) emu_GameReset();
}

void require_spare_members_untouched() {
    const machine_misc& m = Vexa.m;
    // Nothing should write to these bytes, so a value other than 0 betrays an overrun from a
    // neighbouring member.
    require(all_zero(m.reserved15, m.reserved22, m.reserved26, Vexa.video.reserved), "spare bytes stay 0");
    if (!cd_attached()) return;
    const mcd_state& cd = mcd();
    require(all_zero(cd.m.reserved0f, cd.m.reserved19, cd.pcm.spare, cd.cdd.spare, cd.cdc.cmd_in,
                     cd.cdc.spare, cd.scd.spare, cd.rot_comp.spare),
            "the Sega CD's spare bytes stay 0");
    for (const pcm_channel& channel : cd.pcm.ch) {
        require(all_zero(channel.spare7, channel.spare12), "a PCM channel's spare bytes stay 0");
    }
}

size_t machine_hash() {
    // These counters lie outside the records hashed below, so they are gathered here to be
    // included.
    const int32_t clocks[] = {VexaCpuCyclesDone,      VexaCpuCyclesTarget, VexaSubCpuCyclesDone,
                              VexaSubCpuCyclesTarget, VexaZ80SyncCycle,    VexaBusReqCycle};
    const Input psg(static_cast<const uint8_t*>(PsgSaveArea), kPsgSaveSize);
    return hash_of({bytes_in(Vexa), bytes_in(VexaCpu), bytes_in(VexaSubCpu), bytes_in(VexaZ80Context),
                    bytes_in(FmChip), psg, bytes_in(clocks), cd_attached() ? bytes_in(mcd()) : Input()});
}
