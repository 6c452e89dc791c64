// Keeps the player of audio-track files in step with the drive.
#pragma once

#include "core/cd/gate_registers.h"
#include "core/cd/mp3_player.h"

// Plays the drive's track from the head's position. Returns 0, 1 when the track has no file, or 3 when
// that is not an audio file.
int VexaCdStartAudio();

// Around anything that makes the player lose its place. Neither does anything before a track has played.
void remember_audio_position();
void resume_audio_track();

inline bool audio_track_playing() {
    return !(gate_byte(kGateDriveMute) & kDriveMuted) && (mcd().scd.flags & kDriveReading);
}
