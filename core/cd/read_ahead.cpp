#include "core/cd/read_ahead.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/cd/mcd_state.h"
#include "core/log.h"
#include "core/media/media.h"
#include "core/owners.h"

int32_t VexaCdReadAheadSectors;
int32_t VexaCdReadAheadReads;
int32_t VexaCdReadAheadHits;

namespace {

struct Sector {
    uint8_t bytes[kSectorSize];
};

constexpr int kRawDataOffset = 16;  // behind the sync pattern and the header
constexpr int kLongRun = 512;       // long enough for the player to notice

HeapArray<Sector> VexaCdReadAheadBuf;
int slots;

// The slots from the first on hold `sectors_held` sectors from this one on.
int32_t VexaCdReadAheadStart;
int sectors_held;

// A raw sector's tail spills into the next slot, which is read next. The last one's is left unread.
int read_raw_sectors(media_handle* image, Sector* run, int count) {
    for (int i = 0; i < count; ++i) {
        const int size = i + 1 < count ? kRawSectorSize : kSectorSize;
        if (VexaMediaRead(run + i, size, image) != size) return i;
    }
    return count;
}

// Returns how many sectors arrived whole.
int read_sectors(Sector* run, int lba, int count) {
    const cd_track& track = mcd().toc.tracks[0];
    auto* image = static_cast<media_handle*>(track.handle);
    if (!image || lba < 0 || lba >= track.length) return 0;
    count = std::min(count, track.length - lba);

    // Even a run that follows the last one is sought: a zip member rewinds when it meets damage.
    const bool raw = track.kind == TrackKind::kRaw;
    const int64_t offset = raw ? int64_t{lba} * kRawSectorSize + kRawDataOffset : int64_t{lba} * kSectorSize;
    if (offset > INT_MAX || VexaMediaSeek(image, static_cast<int>(offset), SEEK_SET) != offset) return 0;

    if (raw) return read_raw_sectors(image, run, count);
    return std::max(VexaMediaRead(run, count * sizeof(Sector), image), 0) / kSectorSize;
}

// Starts the run at `lba`, keeping what it can of a run that began a little later.
void refill(int lba) {
    Sector* run = VexaCdReadAheadBuf.get();
    const int64_t gap = int64_t{VexaCdReadAheadStart} - lba;
    const int wanted = sectors_held > 0 && gap > 0 && gap < slots ? static_cast<int>(gap) : slots;
    const int kept = std::min(sectors_held, slots - wanted);
    std::memmove(run + wanted, run, kept * sizeof(Sector));

    if (wanted >= kLongRun && VexaMessageHook) VexaMessageHook("Buffering data...");
    const int arrived = read_sectors(run, lba, wanted);
    VexaCdReadAheadStart = lba;
    sectors_held = arrived == wanted ? arrived + kept : arrived;
}

bool copy_held_sector(void* destination, int lba) {
    const int64_t slot = int64_t{lba} - VexaCdReadAheadStart;
    if (slot < 0 || slot >= sectors_held) return false;
    std::memcpy(destination, VexaCdReadAheadBuf.get() + slot, kSectorSize);
    return true;
}

bool fetch_sector(void* destination, int lba) {
    if (slots == 0) return read_sectors(static_cast<Sector*>(destination), lba, 1) == 1;
    if (copy_held_sector(destination, lba)) {
        ++VexaCdReadAheadHits;
        return true;
    }
    refill(lba);
    return copy_held_sector(destination, lba);
}

void release_buffer() {
    VexaCdReadAheadBuf.reset();
    slots = 0;
    forget_read_ahead();
}

}  // namespace

void VexaCdReadAheadInit() {
    release_buffer();
    VexaCdReadAheadReads = 0;
    VexaCdReadAheadHits = 0;
    if (VexaCdReadAheadSectors < 2) VexaCdReadAheadSectors = 0;
    for (; VexaCdReadAheadSectors > 0; VexaCdReadAheadSectors /= 2) {
        VexaCdReadAheadBuf = allocate_zeroed<Sector>(VexaCdReadAheadSectors);
        if (VexaCdReadAheadBuf) break;
    }
    slots = VexaCdReadAheadSectors;
}

void VexaCdReadAheadFree() {
    release_buffer();
    if (VexaCdReadAheadReads == 0) return;
    const auto percent = static_cast<int>(int64_t{VexaCdReadAheadHits} * 100 / VexaCdReadAheadReads);
    CORE_LOG("CD buffer hits: %i/%i (%i%%)\n\n", VexaCdReadAheadHits, VexaCdReadAheadReads, percent);
}

void VexaCdReadAheadRead(void* destination, int lba) {
    ++VexaCdReadAheadReads;
    if (!fetch_sector(destination, lba)) std::memset(destination, 0, kSectorSize);
}

void forget_read_ahead() { sectors_held = 0; }
