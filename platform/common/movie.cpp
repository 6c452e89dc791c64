/*
 * Plays a recorded movie by feeding its buttons to the machine. read_movie checks a file and hands
 * back its bytes, start_movie takes them over and sets the machine's options, and emu_MovieFrame
 * then picks the record that belongs to the machine's frame counter. The buffer at file scope is
 * the playing state itself: releasing it ends the movie.
 */
#include "platform/common/movie.h"

#include <sys/stat.h>

#include <cstring>
#include <string_view>
#include <utility>

#include "core/machine.h"
#include "platform/common/notice.h"

namespace {

constexpr std::string_view kSignature = "Gens Movie TEST";
constexpr size_t kVersionAt = 0x0f;
constexpr size_t kControllerAt = 0x14;
constexpr size_t kFlagsAt = 0x16;
constexpr size_t kDescriptionAt = 0x18;
constexpr size_t kHeaderSize = 0x40;
constexpr size_t kRecordSize = 3;

constexpr uint8_t kFirstVersionWithRegion = 'A';
constexpr uint8_t kSixButtonController = '6';
constexpr uint8_t kFlagPal = 0x80;
constexpr int kDescriptionLength = 30;

constexpr char kInvalid[] = "Invalid GMV file.";

// A record has a byte for each pad, then a third with four more buttons of each. 0 is pressed.
constexpr uint32_t kRecordedButtons[] = {kPadUp, kPadDown,  kPadLeft, kPadRight, kPadA, kPadB,
                                         kPadC,  kPadStart, kPadX,    kPadY,     kPadZ, kPadMode};

HeapArray<uint8_t> movieBuffer;  // null when no movie plays
size_t movieBufferSize;

uint32_t recorded_pad(const uint8_t* record, int player) {
    // Bits 0 to 7 come from the pad's own byte, 8 to 11 from its half of the third. For player 1 a
    // third byte of 0xef gives 0x0e << 8, whose clear bit 8 means kPadX. For player 0 the other
    // pad's half lands in bits 12 to 15, which the loop never reaches.
    uint32_t released = record[player] | (record[2] >> 4 * player) << 8;
    uint32_t pad = 0;
    for (const uint32_t button : kRecordedButtons) {
        if (!(released & 1)) pad |= button;
        released >>= 1;
    }
    return pad;
}

}  // namespace

const char* read_movie(const char* path, Movie& movie) {
    const File file = open_file(path, "rb");
    struct stat status;
    if (!file || fstat(fileno(file.get()), &status) != 0) return "Failed to open movie.";
    // At least one whole record is required, which also keeps the subtraction in emu_MovieFrame
    // from wrapping.
    if (std::cmp_less(status.st_size, kHeaderSize + kRecordSize)) return kInvalid;

    const auto size = static_cast<size_t>(status.st_size);
    HeapArray<uint8_t> bytes =
        std::in_range<size_t>(status.st_size) ? allocate_zeroed<uint8_t>(size) : nullptr;
    if (!bytes) return "low memory.";
    if (std::fread(bytes.get(), 1, size, file.get()) != size) return kInvalid;
    if (std::memcmp(bytes.get(), kSignature.data(), kSignature.size()) != 0) return kInvalid;
    movie = {std::move(bytes), size};
    return nullptr;
}

void start_movie(Movie movie) {
    movieBuffer = std::move(movie.file);
    movieBufferSize = movie.size;
    // Needs a movie that read_movie accepted, as the header is read at once.
    const uint8_t* header = movieBuffer.get();

    VexaOptions &= ~kOptionSixButtons;
    if (header[kControllerAt] == kSixButtonController) VexaOptions |= kOptionSixButtons;
    VexaOptions |= kOptionAccurateTiming | kOptionNoVdpFifo;
    if (header[kVersionAt] >= kFirstVersionWithRegion) {
        VexaRegionForce = header[kFlagsAt] & kFlagPal ? kRegionEurope : kRegionUsa;
        VexaCoreReset(0);
    }
    show_notice("MOVIE: %.*s", kDescriptionLength, reinterpret_cast<const char*>(header + kDescriptionAt));
}

void stop_movie() { movieBuffer.reset(); }

bool movie_playing() { return movieBuffer != nullptr; }

void emu_MovieFrame() {
    // A file of 70 bytes holds (70 - 64) / 3 = 2 records: frames 0 and 1 play, frame 2 ends the
    // movie and leaves the pad words alone.
    if (Vexa.m.frame >= (movieBufferSize - kHeaderSize) / kRecordSize) {
        stop_movie();
        show_notice("END OF MOVIE.");
        return;
    }
    const uint8_t* record = movieBuffer.get() + kHeaderSize + Vexa.m.frame * kRecordSize;
    VexaPadState[0] = recorded_pad(record, 0);
    VexaPadState[1] = recorded_pad(record, 1);
}
