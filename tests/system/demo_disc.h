// The demo disc, and what its boot ROM should make of it on the screen.
#pragma once

#include <string>

#include "demo/cd/disc.h"
#include "tests/system/player.h"

class DemoDisc {
public:
    // As it was built, from demo.iso in the current folder.
    DemoDisc() : iso(read_file("demo.iso")) {}

    // Makes it another disc, with a new title and the picture in other colours.
    DemoDisc& relabel(const std::string& title);

    // With a sync pattern, a header and room for error correction around each sector.
    Bytes raw_image() const;

    struct Likeness {
        int angle;    // clockwise, of kAngles
        int percent;  // of the picture's pixels that are right
    };
    // At the angle that fits best.
    Likeness find_picture(const Picture& screen) const;

    // Whether it is there pixel for pixel, scrolled by any amount.
    bool finds_skyline(const Picture& screen) const;

    Bytes iso;

private:
    uint16_t word(size_t at) const { return iso[at] << 8 | iso[at + 1]; }
    void set_word(size_t at, uint16_t value);
    // Takes the offset of the file's entry in the DiscHeader.
    size_t start_of(size_t entry) const { return word(entry) * kSectorBytes; }
    size_t label() const { return start_of(offsetof(DiscHeader, label)); }

    int picture_pixel(int x, int y) const;
    int percent_right(const Picture& screen, int angle, int stride) const;
    bool skyline_fits(const Picture& screen, int scroll) const;
};

// The boot ROM's texts in a shot, each with its runs of blanks cut down to one.
struct Panel {
    explicit Panel(const std::string& shot);

    std::string disc;
    std::string unfinished;  // the lines of the checklist that do not end in "OK", joined by ", "
    int sectors_read;
    std::string backup_ram;
    std::string cartridge;
};
