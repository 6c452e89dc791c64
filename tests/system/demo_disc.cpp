/*
 * Reads the demo disc's image and compares it with shots of the boot ROM's screen. Offsets from
 * the DiscHeader lead to the label, picture and skyline in the image; their pixels go through the
 * label's colours into the 16-bit colours of a shot, and are compared there. Text goes the other
 * way: cells of a shot are matched against the demo's font and turned back into strings, which
 * Panel sorts into its fields.
 */
#include "tests/system/demo_disc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "demo/common/font.h"

namespace {

constexpr int kCell = 8;
// Lines of a shot above the console's first line.
constexpr int kTopBorder = 8;

// Scales levels of 0 to 7 to eight bits, then cuts them to 5, 6 and 5 bits. Level 7 gives 252,
// which becomes 31, 63 and 31, so full white is 0xffff.
constexpr uint16_t screen_colour(int red, int green, int blue) {
    constexpr int kLevel = 36;
    return (red * kLevel >> 3) << 11 | (green * kLevel >> 2) << 5 | blue * kLevel >> 3;
}

// The word holds red from bit 1, green from bit 5 and blue from bit 9: 0x000e is full red, 0xf800
// in a shot.
constexpr uint16_t screen_colour(uint16_t colour_word) {
    return screen_colour(colour_word >> 1 & 7, colour_word >> 5 & 7, colour_word >> 9 & 7);
}

// The left pixel of a pair, at an even x, is in the high half of the byte.
int nibble(uint8_t pair, int x) { return x % 2 ? pair & 0xf : pair >> 4; }

bool is_ink(uint16_t pixel) {
    return pixel == screen_colour(7, 7, 7) || pixel == screen_colour(7, 6, 2) ||
           pixel == screen_colour(3, 7, 4);
}

bool is_glyph(const Picture& screen, int left, int top, int glyph) {
    for (int y = 0; y < kGlyphHeight; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
            // Both ink and paper must agree, so a single wrong pixel rules the character out.
            if (is_ink(screen.at(left + x, top + y)) != (glyph_row(glyph, y)[x] == '#')) return false;
        }
    }
    return true;
}

char read_cell(const Picture& screen, int column, int row) {
    // The first match wins. Of two characters drawn alike the lower code is returned, which is why
    // an O comes back as 0.
    for (char character = ' '; character <= '_'; ++character) {
        if (is_glyph(screen, column * kCell, kTopBorder + row * kCell, character - ' ')) return character;
    }
    return '?';
}

std::string read_cells(const Picture& screen, int first_column, int end_column, int row) {
    std::string text;
    for (int column = first_column; column < end_column; ++column) {
        const char character = read_cell(screen, column, row);
        // Drops a blank at the start or after another blank, so at most one is left at the end to
        // remove.
        if (character != ' ' || !(text.empty() || text.ends_with(' '))) text += character;
    }
    if (text.ends_with(' ')) text.pop_back();
    // The font's O is its 0.
    for (size_t i = 0; i < text.size(); ++i) {
        // A changed letter counts for the next one: in "R00M" the first 0 follows R, the second
        // follows the new O. "100" stays as it is. At the last character, i + 1 reads the string's
        // closing null, which is no letter.
        if (text[i] == '0' && ((i > 0 && std::isalpha(text[i - 1])) || std::isalpha(text[i + 1])))
            text[i] = 'O';
    }
    return text;
}

}  // namespace

void DemoDisc::set_word(size_t at, uint16_t value) {
    iso[at] = value >> 8;
    iso[at + 1] = value;
}

DemoDisc& DemoDisc::relabel(const std::string& title) {
    std::copy_n(title.c_str(), title.size() + 1, &iso[label()]);
    uint8_t* const colours = &iso[label() + offsetof(Label, picture_colours)];
    uint8_t* const hues = colours + 5 * sizeof(uint16_t);
    // Words are stored high byte first and blue is in the high byte, so every second byte from the
    // sixth colour on is cleared.
    for (uint8_t* byte = hues; byte != colours + sizeof(Label::picture_colours); byte += 2)
        *byte = 0;  // no blue

    uint16_t checksum = 0;
    // Comes after the edits, because the sum starts at the title and would not match the new one
    // otherwise.
    for (int i = 0; i < kLabelCheckedWords; ++i) checksum = checksum_step(checksum, word(label() + 2 * i));
    set_word(label() + offsetof(Label, checksum), checksum);
    return *this;
}

Bytes DemoDisc::raw_image() const {
    Bytes raw;
    // The image must be a whole number of sectors, or the iterator would step past the end.
    for (auto sector = iso.begin(); sector != iso.end(); sector += kSectorBytes) {
        raw.insert(raw.end(), 16, 0xff);
        raw.insert(raw.end(), sector, sector + kSectorBytes);
        raw.insert(raw.end(), 288, 0xee);
    }
    return raw;
}

int DemoDisc::picture_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kPictureSize || y >= kPictureSize) return 0;
    const size_t file = start_of(offsetof(DiscHeader, picture));
    // The map lists the stamps row by row, and each entry counts stamps from the start of the
    // picture file, not from the end of the map.
    const int entry = y / kStampSize * kMapStamps + x / kStampSize;
    const int stamp = word(file + offsetof(PictureFile, map) + 2 * entry);
    return nibble(iso[file + stamp * kStampBytes + stamp_byte(x, y)], x);
}

int DemoDisc::percent_right(const Picture& screen, int angle, int stride) const {
    constexpr int kLeft = kCell, kTop = kTopBorder + 3 * kCell;
    constexpr double kHalf = double{kPictureSize} / 2;
    const double radians = angle * 2 * std::numbers::pi / double{kAngles};
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    int opaque = 0, right = 0;
    for (int y = 0; y < kPictureSize; y += stride) {
        for (int x = 0; x < kPictureSize; x += stride) {
            // Turns the centre of each screen pixel back into the picture. At a quarter turn the
            // rightmost screen column falls on the picture's top row, which makes the angle
            // clockwise.
            const double across = x + 0.5 - kHalf, down = y + 0.5 - kHalf;
            const int pixel = picture_pixel(std::floor(kHalf + across * cosine + down * sine),
                                            std::floor(kHalf - across * sine + down * cosine));
            // Colour 0 is transparent and shows whatever is behind it, so it counts neither as
            // right nor as wrong.
            if (pixel == 0) continue;
            const uint16_t colour = word(label() + offsetof(Label, picture_colours) + 2 * pixel);
            ++opaque;
            right += screen.at(kLeft + x, kTop + y) == screen_colour(colour);
        }
    }
    return 100 * right / opaque;
}

DemoDisc::Likeness DemoDisc::find_picture(const Picture& screen) const {
    Likeness best = {0, -1};
    const auto try_angles = [&](int first, int last, int step, int stride) {
        // Each pass starts afresh, as percentages taken with different strides cannot be compared.
        best.percent = -1;
        for (int angle = first; angle <= last; angle += step) {
            const int percent = percent_right(screen, angle, stride);
            if (percent > best.percent) best = {(angle + kAngles) % kAngles, percent};
        }
    };
    // First every second angle on one pixel in 49, then the neighbours of the winner on every
    // pixel. Those may lie below 0 or past the last angle, hence the wrap when one is kept.
    try_angles(0, kAngles - 1, 2, 7);
    try_angles(best.angle - 2, best.angle + 2, 1, 1);
    return best;
}

bool DemoDisc::skyline_fits(const Picture& screen, int scroll) const {
    constexpr int kTop = kTopBorder + 224 - kSkylineHeight;
    const size_t file = start_of(offsetof(DiscHeader, skyline));
    // Fireflies dip into the first rows, and a text stands in the third row of cells.
    for (int y = 3; y < kSkylineHeight; ++y) {
        if (y / kCell == 2) continue;
        for (int x = 0; x < Picture::kWidth; ++x) {
            const int place = y * kSkylineWidth + (x + scroll) % kSkylineWidth;
            int pixel = nibble(iso[file + place / 2], place);
            if (pixel == 0) pixel = kFirstGlowColour + std::min(y / 4, kGlowColours - 1);
            const uint16_t colour = word(label() + offsetof(Label, skyline_colours) + 2 * pixel);
            if (screen.at(x, kTop + y) != screen_colour(colour)) return false;
        }
    }
    return true;
}

bool DemoDisc::finds_skyline(const Picture& screen) const {
    for (int scroll = 0; scroll < kSkylineWidth; ++scroll) {
        if (skyline_fits(screen, scroll)) return true;
    }
    return false;
}

Panel::Panel(const std::string& shot) {
    constexpr int kMiddle = 21, kEnd = 40, kFirstStepRow = 3, kSteps = 16;
    const Picture screen = read_picture(shot);
    disc = read_cells(screen, 0, kMiddle, 1);
    for (int row = kFirstStepRow; row < kFirstStepRow + kSteps; ++row) {
        const std::string line = read_cells(screen, kMiddle, kEnd, row);
        // The font draws the mark as "0K"; read_cells has made it "OK", because a letter follows
        // the 0.
        if (!line.ends_with(" OK")) unfinished += (unfinished.empty() ? "" : ", ") + line;
    }
    sectors_read = std::atoi(read_cells(screen, kEnd - 6, kEnd, 20).c_str());
    backup_ram = read_cells(screen, kMiddle, kEnd, 22);
    cartridge = read_cells(screen, kMiddle, kEnd, 23);
}
