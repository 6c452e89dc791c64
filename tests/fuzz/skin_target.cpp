// One file of a skin, and a page of the menus drawn with it.
#include <zlib.h>

#include <string_view>

#include "core/words.h"
#include "platform/common/skin.h"
#include "platform/device/menu/page.h"
#include "tests/fuzz/target.h"
#include "tests/platform/common/png_file.h"

namespace {

enum FileKind : uint8_t { kBackground, kFont, kSelector, kColours };
constexpr const char* kNames[] = {"skin/background.png", "skin/font.png", "skin/selector.png",
                                  "skin/skin.txt"};

// A chunk is its length, its type, its data, and the checksum of the last two.
constexpr size_t kSignatureSize = 8;
constexpr size_t kFieldSize = 4;
constexpr size_t kEndOfHeaderChunk = 33;
constexpr size_t kColourTypeAt = 25;

// Otherwise libpng would stop at the first changed byte.
void repair_checksums(Bytes& png) {
    for (size_t at = kSignatureSize; at + kFieldSize <= png.size();) {
        const size_t summed = kFieldSize + __builtin_bswap32(load_le<uint32_t>(&png[at]));
        at += kFieldSize;
        if (at + summed + kFieldSize > png.size()) return;
        store_le(&png[at + summed], __builtin_bswap32(crc32(0, &png[at], summed)));
        at += summed + kFieldSize;
    }
}

// Rows of zeros make sense at any size and depth that the header is changed to.
Bytes blank_png(int width, int height, uint8_t colour_type) {
    constexpr uint8_t kPaletteAndTransparency[] = {0, 0, 0, 3, 'P', 'L', 'T', 'E', 1,   2, 3, 0, 0, 0,
                                                   0, 0, 0, 0, 1,   't', 'R', 'N', 'S', 9, 0, 0, 0, 0};
    Bytes png = plain_png_file(width, height, 4, 0);
    png[kColourTypeAt] = colour_type;
    png.insert(png.begin() + kEndOfHeaderChunk, std::begin(kPaletteAndTransparency),
               std::end(kPaletteAndTransparency));
    return png;
}

}  // namespace

std::vector<Bytes> make_seeds() {
    constexpr std::string_view kText = "# a remark\ntext_color=ffe080\r\nselection_color=0x203040\n";
    const auto stripes = [](int x, int /*y*/, int channel) { return x * 16 + channel; };
    return {
        input_of(kBackground, png_file(40, 30, 3, stripes)),
        input_of(kBackground, blank_png(324, 242, PNG_COLOR_TYPE_RGB_ALPHA)),
        input_of(kFont, png_file(128, 160, 1, stripes)),
        input_of(kFont, blank_png(128, 160, PNG_COLOR_TYPE_PALETTE)),
        input_of(kSelector, png_file(8, 10, 1, stripes)),
        input_of(kSelector, blank_png(8, 10, PNG_COLOR_TYPE_GRAY_ALPHA)),
        input_of(kColours, Bytes(kText.begin(), kText.end())),
    };
}

void run_input(Input input) {
    const std::string_view name = pick(kNames, take<uint8_t>(input));
    Bytes file = copy_of(input);
    if (name.ends_with(".png")) repair_checksums(file);
    write_file(std::string(name), file);

    menu_setup_skin();
    menu_draw_skin_background();
    menu_draw_cursor(70, 70, 0, 146);
    menu_printf(70, 70, "The quick brown fox \xc3\xa7\xff");
}
