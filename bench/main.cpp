// Runs the core alone, with no input, and tells how fast it went and what it made.
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/arguments.h"
#include "core/cd/drive.h"
#include "core/frame.h"
#include "core/machine.h"
#include "core/media/cartridge.h"
#include "core/media/media.h"
#include "core/sound/sound.h"
#include "core/video/renderer.h"
#include "platform/common/cd_files.h"
#include "platform/common/engine.h"

namespace {

constexpr int kStatusBadImage = 1;
constexpr int kStatusBadArguments = 2;
constexpr int32_t kSampleRate = 22050;

// Either renderer draws here, with the fast one's pitch.
alignas(uint32_t) uint8_t picture[kFastFrameRows][kFastFramePitch];

alignas(uint32_t) int16_t sound[kSoundBufferSamples];
uint32_t sound_checksum;

// Sets up row line + 1 while the core is at `line`, so nothing here ever aims at row 0. run_frames
// does that before each frame.
int aim_at_next_line(int line, void* /*lineOut*/) {
    VexaLineOutPtr = picture[line + 1];
    return 0;
}

uint32_t checksum(const void* bytes, size_t size) { return crc32(0, static_cast<const Bytef*>(bytes), size); }

// The count is per channel: 367 samples in stereo are 367 * 2 * 2 = 1468 bytes. Each call replaces
// the sum of the one before.
void check_sound(int samples) {
    const int channels = VexaOptions & kOptionStereo ? 2 : 1;
    sound_checksum = checksum(sound, samples * channels * sizeof sound[0]);
}

// Always false, so that a caller can end with `succeeded || refuse(...)`.
bool refuse(const char* path, const char* reason) {
    std::fprintf(stderr, "vexamond-bench: %s %s\n", path, reason);
    return false;
}

// The ROM buffer is freed here when it does not look like a ROM. Once it has gone to
// VexaCartInsert, this function no longer frees it, even if the start fails.
bool insert_rom(const char* path) {
    const Media file(VexaMediaOpen(path));
    if (!file) return refuse(path, "cannot be opened");
    uint8_t* rom = nullptr;
    unsigned size = 0;
    if (VexaCartLoad(file.get(), &rom, &size) != 0) return refuse(path, "cannot be read");
    if (!looks_like_a_rom(rom, size)) {
        std::free(rom);
        return refuse(path, "is not a ROM");
    }
    return VexaCartInsert(rom, size) == 0 || refuse(path, "cannot be started");
}

// Without a BIOS the image must be a cartridge, and with one it must be a disc; the two mixed
// cases are refused. The BIOS is then inserted as the ROM, and the disc follows only if that has
// started.
bool insert_image(const Arguments& arguments) {
    copy_text(romPath, arguments.image);
    const int disc = emu_ProbeCdImage(nullptr);
    if (!arguments.bios) {
        return disc == kNoCdImage ? insert_rom(romPath) : refuse(romPath, "is a disc, which needs --bios");
    }
    if (disc == kNoCdImage) return refuse(romPath, "cannot be read as a disc");
    VexaHardware |= kHardwareCd;
    if (!insert_rom(arguments.bios)) return false;
    return Insert_CD(romPath, disc == kCdImageBin) == 0 || refuse(romPath, "cannot be inserted");
}

// Called after VexaCoreInit and before the image goes in, so that the options and buffers are in
// place when the machine starts. The sound hook is left to run_frames.
void connect_core(const Arguments& arguments) {
    VexaOptions = arguments.options;
    VexaRegionPreference = kRegionUsa;
    VexaSkipRender = arguments.skip ? kSkipPicture : kSkipNothing;
    VexaSampleRate = kSampleRate;
    VexaSoundBuffer = sound;
    VexaDraw2FB = picture[0];
    VexaLineHook = aim_at_next_line;
    VexaLineOutputSelect(kLineOut8);
}

void run_frames(uint32_t frames) {
    for (uint32_t left = frames; left > 0; --left) {
        // Only the last frame's sound is summed, so the frames before it do not pay for a
        // checksum. With a single frame the hook is set at once.
        if (left == 1) VexaSoundHook = check_sound;
        VexaLineOutPtr = picture[0];
        VexaRunFrame();
    }
}

// Of what the screen shows, and not of the margins, where a renderer may leave what it likes.
uint32_t picture_checksum() {
    constexpr int kWidth = 320;
    const bool fast = VexaOptions & kOptionFastRenderer;
    // The fast renderer's picture starts as many rows down as bytes in: with a margin of 8, the
    // first visible pixel would be picture[8][8].
    const int margin = fast ? kFastFrameMargin : 0;
    // The palette starts the sum, so two frames with the same pixels but other colours differ.
    // Each line then carries the sum on.
    uint32_t sum = checksum(Vexa.cram, sizeof Vexa.cram);
    for (int line = 0; line < (fast ? 224 : 240); ++line)
        sum = crc32(sum, &picture[margin + line][margin], kWidth);
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = parse_arguments(argc, argv);
    if (!arguments) return kStatusBadArguments;
    VexaCoreInit();
    connect_core(*arguments);
    if (!insert_image(*arguments)) return kStatusBadImage;

    // The clock starts once the image is loaded, so the speed is that of the frames alone.
    const auto start = std::chrono::steady_clock::now();
    run_frames(arguments->frames);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;

    std::printf("%u frames, %.1f frames a second\n", arguments->frames, arguments->frames / taken.count());
    std::printf("checksum: picture %08x, sound %08x\n", picture_checksum(), sound_checksum);
    VexaCoreExit();
    return 0;
}
