// The workload of per-line effects, lines.bin: its horizontal interrupt serves every line of a frame.
// Places and tiles are those of demo/lines/.
#include <array>

#include "core/machine.h"
#include "tests/support/console.h"
#include "tests/system/player.h"

namespace {

constexpr int kLines = 224;
constexpr uint16_t kScrollTable = 0xf400;
constexpr uint16_t kPlaneA = 0xc000;
constexpr uint16_t kTileMask = 0x7ff;

// What the video chip holds as a line is drawn: colours 0 and 1, and the scrolls of planes A and B.
using Look = std::array<uint16_t, 4>;
std::array<Look, kLines> seen;

int record_line(int line, void* /*lineOut*/) {
    if (line < kLines) {
        seen[line] = {Vexa.cram[0], Vexa.cram[1], Vexa.vram[kScrollTable / 2],
                      Vexa.vram[kScrollTable / 2 + 1]};
    }
    return 0;
}

class LinesWorkload : public PlayTest, public Console {
protected:
    LinesWorkload() {
        copy_from_build("lines.bin");
        const Bytes image = read_file("lines.bin");
        insert(Cartridge(image.size()).bytes(0, image));
    }

    // The count of the last frame's horizontal interrupts, which the cartridge writes in its font.
    static int shown_count() {
        constexpr int kRow = 25, kFirstColumn = 34, kDigits = 3;
        constexpr int kZeroTile = 32 + '0' - ' ';
        int count = 0;
        for (int column = kFirstColumn; column < kFirstColumn + kDigits; ++column) {
            const int digit = (Vexa.vram[(kPlaneA + (kRow * 64 + column) * 2) / 2] & kTileMask) - kZeroTile;
            EXPECT_TRUE(digit >= 0 && digit <= 9) << "column " << column;
            count = count * 10 + digit;
        }
        return count;
    }
};

TEST_F(LinesWorkload, TakesTheHorizontalInterruptOnEveryLine) {
    run_frames(30);
    // With a reload value of 0 the counter runs out on each of the 224 lines and on the first line
    // below them.
    EXPECT_EQ(shown_count(), kLines + 1);

    VexaLineHook = record_line;
    run_frames(1);
    // An interrupt on every other line at best would leave half the lines as the ones above them.
    int changes = 0;
    for (int y = 1; y < kLines; ++y) changes += seen[y] != seen[y - 1];
    EXPECT_GT(changes, kLines / 2);
}

}  // namespace
