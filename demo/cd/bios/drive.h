// Commands to the drive. Each takes two of its 75 ticks a second.
#pragma once

#include <stdbool.h>
#include <stdint.h>

// A place on the disc, in binary-coded decimal. Sector 0 is at 00:02:00.
typedef struct {
    uint8_t minute, second, frame;
} DiscTime;

DiscTime time_of(uint16_t sector);

static inline bool same_time(DiscTime a, DiscTime b) {
    return a.minute == b.minute && a.second == b.second && a.frame == b.frame;
}

__attribute__((interrupt)) void on_drive_interrupt(void);

// The drive's interrupt must be enabled.
void drive_init(void);

bool drive_has_disc(void);
// Whether the disc starts with a data track, where one belongs. `end` is where its last track ends.
bool drive_read_track_table(DiscTime* end);
// Whether the head came to rest there.
bool drive_seek(uint16_t sector);
// Returns at once.
void drive_play(uint16_t sector);

void drive_open_tray(void);
void drive_close_tray(void);
