/*
 * Converts between sector numbers and disc times, and looks up tracks in the disc's table by time
 * or by number.
 */
#include "core/cd/positions.h"

#include <algorithm>

namespace {

constexpr int kSecondsPerMinute = 60;

// Orders positions field by field, which also copes with a command's 75th second or 99th frame.
uint32_t sort_key(cd_position position) {
    return position.minute << 16 | position.second << 8 | position.frame;
}

}  // namespace

cd_position sectors_to_time(uint32_t sectors) {
    // At 75 sectors a second, sector 10000 is 133 seconds and 25 frames, or 2:13:25.
    const uint32_t seconds = sectors / kSectorsPerSecond;
    return {.minute = static_cast<uint8_t>(seconds / kSecondsPerMinute),
            .second = static_cast<uint8_t>(seconds % kSecondsPerMinute),
            .frame = static_cast<uint8_t>(sectors % kSectorsPerSecond)};
}

cd_position VexaLbaToMsf(int lba) {
    if (lba < kDiscStartLba) return {};
    return sectors_to_time(static_cast<uint32_t>(lba) - kDiscStartLba);
}

int msf_to_lba(cd_position position) {
    const int seconds = position.minute * kSecondsPerMinute + position.second;
    return seconds * kSectorsPerSecond + position.frame + kDiscStartLba;
}

int VexaMsfToTrack(cd_position position) {
    const cd_track_table& toc = mcd().toc;
    for (int next = 0; next <= toc.count; ++next) {
        // Entry `next` is track `next` + 1, so the first entry that starts later gives the number
        // of the track before it. A time ahead of the first track counts as the data track.
        if (sort_key(position) < sort_key(toc.tracks[next].start)) return std::max(next, kDataTrack);
    }
    return kLeadOutTrack;
}

cd_position track_start(int track) {
    const cd_track_table& toc = mcd().toc;
    // Numbers out of range are clamped: 0 gives the data track, and one above the count gives the
    // last track.
    return toc.tracks[std::max(std::min(track, toc.count), kDataTrack) - 1].start;
}

int VexaTrackStartLba(int track) { return msf_to_lba(track_start(track)); }
