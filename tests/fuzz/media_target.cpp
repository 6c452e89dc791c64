// An image file of any kind: read at random, loaded as a cartridge, and loaded as a game or a disc.
#include <cstdlib>

#include "core/cd/mcd_state.h"
#include "core/cd/read_ahead.h"
#include "core/media/cartridge.h"
#include "core/media/media.h"
#include "platform/common/cd_files.h"
#include "platform/common/config.h"
#include "platform/common/engine.h"
#include "tests/fuzz/handheld.h"
#include "tests/fuzz/target.h"
#include "tests/support/media_files.h"

namespace {

// Indexes kNames. The extension is part of what is tested, so the contents may contradict it.
enum Name : uint8_t { kPlain, kZip, kCso };
constexpr const char* kNames[] = {"game.bin", "game.zip", "game.cso"};

struct Access {
    int32_t offset;
    uint16_t length;
    uint8_t relative;
    // One byte, so it asks for a sector near the start, while offset can ask for any number, even
    // a negative one.
    uint8_t sector;
};

// The file follows.
struct Plan {
    uint8_t name;
    uint8_t read_ahead;
    uint8_t as_bios;
    uint8_t with_progress;
    Access accesses[4];
};

// Bounds the work for each input; reads that end beyond this are checked for their count only.
constexpr int kLongestComparison = 0x8000;

// What a new handle gives from its start.
Bytes first_bytes(const char* name) {
    const Media media(VexaMediaOpen(name));
    Bytes bytes(kLongestComparison);
    // A failed read gives a negative count, which must become 0 before it is used as a size.
    bytes.resize(std::max(VexaMediaRead(bytes.data(), bytes.size(), media.get()), 0));
    return bytes;
}

void read_at_random(const char* name, const Plan& plan) {
    const Media media(VexaMediaOpen(name));
    if (!media) return;
    // Comes from a second handle, so the seeks made on the first cannot affect what is expected.
    const Bytes expected = first_bytes(name);
    for (const Access& access : plan.accesses) {
        const int position =
            VexaMediaSeek(media.get(), access.offset, access.relative & 1 ? SEEK_CUR : SEEK_SET);
        // The extra byte keeps &buffer[count] valid for a full read, and &buffer[0] for a length
        // of 0.
        Bytes buffer(access.length + 1);
        const int count = VexaMediaRead(buffer.data(), access.length, media.get());
        require(count >= -1 && count <= access.length, "a read delivers no more than was asked for");
        // Skips failed seeks, empty reads and whatever ends beyond the known bytes. With 0x8000
        // bytes known, 0x4000 bytes at 0x7ff end at 0x47ff and are compared, but 0x2000 bytes at
        // 0x7000 are not. The sum is made in 64 bits because a position near the top of an int
        // would overflow.
        if (position < 0 || count <= 0 || int64_t{position} + count > std::ssize(expected)) continue;
        require(std::equal(&buffer[0], &buffer[count], &expected[position]),
                "a position always gives the same bytes");
    }
}

void load_image(const char* name, const Plan& plan) {
    const Media media(VexaMediaOpen(name));
    VexaHardware = plan.as_bios & 1 ? kHardwareCd : 0;
    if (plan.with_progress & 1) {
        VexaCartProgressHook = [](int percent) {
            require(percent >= 0 && percent <= 100, "progress is a percentage");
        };
    }
    uint8_t* rom = nullptr;
    unsigned size = 0;
    if (VexaCartLoad(media.get(), &rom, &size) == 0 && !cd_attached()) {
        // The zeros must reach the end of the 64 KB block that holds offset size. An image of
        // 0x800 bytes is followed by zeros up to 0x10000, and one of exactly 0x10000 by a whole
        // further block.
        require(std::all_of(rom + size, rom + (size | 0xffff) + 1, std::logical_not()),
                "zeros follow the image");
    }
    std::free(rom);
    // Both globals are put back, so that load_game_or_disc() starts without the BIOS setting or
    // the hook.
    VexaHardware = 0;
    VexaCartProgressHook = nullptr;
}

void load_game_or_disc(const char* name, const Plan& plan) {
    copy_text(romPath, name);
    // A disc needs a BIOS to start, so one is written when the image is recognised, and before the
    // load.
    if (emu_ProbeCdImage(nullptr) != kNoCdImage) write_bios(Cartridge(0x400));
    currentConfig.cdReadAhead = plan.read_ahead;
    if (!load_game(without_audio_tracks(name)) || !cd_attached()) return;

    VexaCdReadAheadInit();
    Bytes sector(kSectorSize);
    for (const Access& access : plan.accesses) {
        // The first read asks for a sector near the start and the second for an arbitrary one, so
        // the reader has to jump between them.
        VexaCdReadAheadRead(sector.data(), access.sector);
        VexaCdReadAheadRead(sector.data(), access.offset);
    }
    VexaCdReadAheadFree();
}

Bytes seed(Name name, const Bytes& file) {
    // The second access is relative. If the first reads its full 0x900 bytes from 0x100, it starts
    // at 0xa00 + 0x80 = 0xa80.
    const Plan plan = {
        name, 2, 0, 1, {{0x100, 0x900, 0, 1}, {0x80, 0x10, 1, 0}, {0, 0x800, 0, 2}, {0x7ff, 0x4000, 0, 9}}};
    return input_of(plan, file);
}

}  // namespace

std::vector<Bytes> make_seeds() {
    const Bytes rom = Cartridge(0x800).battery_ram(0x200001, 0x203fff).file();
    const Bytes interleaved = interleaved_file(Cartridge(0x4000).file());
    const Bytes bios = Cartridge(kBiosSize).text(0x124, "BOOT").file();
    const Bytes disc = disc_file(3, false);
    const ZipMember notes("notes.txt", {'h', 'i'});
    return {
        seed(kPlain, rom),
        seed(kPlain, interleaved),
        seed(kPlain, disc_file(2, true)),
        seed(kZip, zip_file({notes, {"game.bin", rom}}, "a comment")),
        seed(kZip, zip_file({{"game.gen", rom, ZipMember::kStored}, notes})),
        seed(kZip, zip_file({{"game.smd", interleaved}})),
        seed(kZip, zip_file({{"boot", bios}})),
        seed(kZip, zip_file({{"disc.iso", disc}})),
        seed(kCso, cso_file(rom)),
        seed(kCso, cso_file(disc, 2)),
    };
}

void run_input(Input input) {
    const auto plan = take<Plan>(input);
    const char* name = pick(kNames, plan.name);
    // All three stages below open this same file, each with handles of its own.
    write_file(name, copy_of(input));
    read_at_random(name, plan);
    load_image(name, plan);
    load_game_or_disc(name, plan);
}
