/*
 * Turns the head's position into a place in the track's audio file and starts the player there.
 * The track's index is kept in audio_track, so that a later pair of remember and resume can
 * restart the same file where it was.
 */
#include "core/cd/audio_tracks.h"

#include "core/cd/positions.h"

namespace {

constexpr int kStarted = 0;
constexpr int kNoFile = 1;
constexpr int kNotAudio = 3;

constexpr int64_t kPositionsPerTrack = 1024;

}  // namespace

int VexaCdStartAudio() {
    mcd_state& cd = mcd();
    // Track 0 wraps to a huge index, which the size check below turns away.
    const uint32_t index = static_cast<uint32_t>(cd.scd.track) - 1;
    cd.m.audio_track = index;
    if (index >= kTrackTableSize || !cd.toc.tracks[index].handle) return kNoFile;
    const cd_track& track = cd.toc.tracks[index];
    if (track.kind != TrackKind::kAudioFile) return kNotAudio;

    const int64_t played = int64_t{cd.scd.lba} - VexaTrackStartLba(cd.scd.track);
    // The place is given in 1024ths of the track: 750 sectors into 3000 is 750 * 1024 / 3000 =
    // 256. A head before the track, or a track without length, gives 0.
    const int64_t position = played > 0 && track.length > 0 ? played * kPositionsPerTrack / track.length : 0;
    emu_Mp3StartTrack(static_cast<std::FILE*>(track.handle), static_cast<int>(position));
    return kStarted;
}

void remember_audio_position() {
    if (mcd().m.audio_track != 0) mcd().m.audio_pos = emu_Mp3Position();
}

void resume_audio_track() {
    const mcd_state& cd = mcd();
    if (cd.m.audio_track == 0 || cd.m.audio_track >= cd.toc.count) return;
    // An open tray has closed the files but left their count.
    void* file = cd.toc.tracks[cd.m.audio_track].handle;
    if (file) emu_Mp3StartTrack(static_cast<std::FILE*>(file), cd.m.audio_pos);
}
