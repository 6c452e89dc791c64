// Places on a disc: as a time, as a logical block address (LBA) and as a track.
#pragma once

#include "core/cd/mcd_state.h"

// LBA 0, the first sector of the data track, lies two seconds into the disc.
constexpr int kDiscStartLba = -150;
constexpr int kSectorsPerSecond = 75;

constexpr int kDataTrack = 1;
constexpr int kLeadOutTrack = 100;

cd_position sectors_to_time(uint32_t sectors);
cd_position VexaLbaToMsf(int lba);
int msf_to_lba(cd_position position);

int VexaMsfToTrack(cd_position position);

// Both take the nearest track for a number that the disc does not have.
cd_position track_start(int track);
int VexaTrackStartLba(int track);
