/*
 * Builds the bytes of a movie: a header of 0x40 bytes made from the fields, then the records.
 */
#pragma once

#include <string>

#include "tests/support/files.h"

struct MovieFile {
    Bytes bytes() const {
        std::string header = "Gens Movie TEST";
        header.resize(0x18);
        header[0x0f] = version;
        header[0x14] = controller;
        /* Only the top bit means PAL, so the other case sets all the rest. */
        header[0x16] = pal ? '\x80' : '\x7f';
        header += description;
        /* Cuts or pads the description to 40 bytes. */
        header.resize(0x40);
        header.append(records.begin(), records.end());
        return {header.begin(), header.end()};
    }

    char version = 'A';
    char controller = '3';
    bool pal = false;
    std::string description = "a run";
    Bytes records = {0xff, 0xff, 0xff};
};
