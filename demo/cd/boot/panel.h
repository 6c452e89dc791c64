// The texts: the checklist, the disc in the drive and what has been saved.
#pragma once

#include <stdbool.h>

#include "demo/cd/link.h"

typedef struct {
    State state;
    const char* title;  // of the disc that plays
    Checklist checklist;
    uint16_t sectors_streamed;
    Tally backup_ram, cartridge;
    bool has_cartridge;
} Findings;

void panel_init(void);
// Writes a few of the lines anew, and the next few at the next call.
void panel_update(const Findings* findings);
