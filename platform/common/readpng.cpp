/*
 * Decodes a PNG with libpng and converts it into screen pixels or menu glyphs. readpng opens the
 * file, PngImage decodes all of it, and a converter for the kind checks the depth and, for glyphs,
 * the size before its first write. Since decoding is complete before conversion starts, a damaged
 * file never reaches the destination. PngImage owns the rows until it goes out of scope.
 */
#include "platform/common/readpng.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "core/log.h"
#include "core/owners.h"
#include "platform/common/menu_text.h"
#include "platform/common/screen.h"

#define PNG_LOG(format, ...) gp2x_log("../../platform/common/readpng: " format __VA_OPT__(, ) __VA_ARGS__)

namespace {

// The whole image is decoded into memory, of which the handheld has 32 MB.
constexpr png_uint_32 kLargestSide = 2048;
constexpr int kFontSheetCells = 16;  // across and down

class PngImage {
public:
    PngImage() = default;
    PngImage(const PngImage&) = delete;
    // libpng accepts null pointers here, so this also cleans up after a read that stopped halfway.
    ~PngImage() { png_destroy_read_struct(&png_, &info_, nullptr); }

    bool read(std::FILE* file);

    int width() const { return static_cast<int>(png_get_image_width(png_, info_)); }
    int height() const { return static_cast<int>(png_get_image_height(png_, info_)); }
    // Counted after the transforms in decode: a file with 16-bit RGBA is reported as 24, not 64.
    int bits_per_pixel() const { return png_get_bit_depth(png_, info_) * png_get_channels(png_, info_); }
    const uint8_t* row(int y) const { return png_get_rows(png_, info_)[y]; }

private:
    bool decode(std::FILE* file);

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// libpng leaves this function by longjmp when the data is damaged, so nothing in it may need a destructor.
bool PngImage::decode(std::FILE* file) {
    // An error in a libpng call below jumps back here with a nonzero result, which becomes a plain
    // false.
    if (setjmp(png_jmpbuf(png_))) return false;
    png_init_io(png_, file);
    // The limits must be in place before png_read_png meets the header and allocates the rows.
    png_set_user_limits(png_, kLargestSide, kLargestSide);
    // Comments and colour profiles are of no use here, and can inflate to any size.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_png(png_, info_, PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_STRIP_ALPHA | PNG_TRANSFORM_PACKING,
                 nullptr);
    return true;
}

bool PngImage::read(std::FILE* file) {
    const auto fail = [](const char* step) {
        PNG_LOG("%s() failed\n", step);
        return false;
    };
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png_) return fail("png_create_read_struct");
    info_ = png_create_info_struct(png_);
    if (!info_) return fail("png_create_info_struct");
    if (!decode(file)) return fail("png_read_png");
    if (!png_get_rows(png_, info_)) return fail("png_get_rows");
    return true;
}

bool has_depth(const PngImage& image, const char* name, int bits) {
    if (image.bits_per_pixel() == bits) return true;
    PNG_LOG("%s image uses %ibpp, needed %ibpp\n", name, image.bits_per_pixel(), bits);
    return false;
}

bool has_size(const PngImage& image, const char* name, int width, int height) {
    if (image.width() == width && image.height() == height) return true;
    PNG_LOG("unexpected %s image size %ix%i, needed %ix%i\n", name, image.width(), image.height(), width,
            height);
    return false;
}

void convert_background(const PngImage& image, uint16_t* pixels) {
    constexpr int kFiveBits = 0xf8;  // green is cut to the depth of red and blue
    if (!has_depth(image, "bg", 24)) return;
    // A larger picture is cropped and a smaller one fills only the top left corner; the other
    // pixels keep their values.
    const int width = std::min(image.width(), kScreenWidth);
    const int height = std::min(image.height(), kScreenHeight);
    for (int y = 0; y < height; ++y) {
        const uint8_t* rgb = image.row(y);
        for (int x = 0; x < width; ++x, rgb += 3) {
            // White becomes 0xffdf instead of 0xffff, as green 0xff is cut to 0xf8.
            pixels[y * kScreenWidth + x] = rgb565(rgb[0], rgb[1] & kFiveBits, rgb[2]);
        }
    }
}

// Black is ink and white is transparent.
int weight_of(uint8_t grey) { return kMenuGlyphOpaque - (grey >> 4); }

// The image is a square of `cells` by `cells` glyphs.
void convert_glyphs(const PngImage& image, const char* name, int cells, MenuGlyph* glyphs) {
    if (!has_size(image, name, cells * kMenuGlyphWidth, cells * kMenuGlyphHeight)) return;
    if (!has_depth(image, name, 8)) return;
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* grey = image.row(y);
        // Steps by two because a glyph byte holds a pair; the checked width is a multiple of 8, so
        // x + 1 stays in the row.
        for (int x = 0; x < image.width(); x += 2) {
            // On the font sheet pixel (18, 25) belongs to glyph 25 / 10 * 16 + 18 / 8 = 34, at
            // column 2 and row 5 of it.
            MenuGlyph& glyph = glyphs[y / kMenuGlyphHeight * cells + x / kMenuGlyphWidth];
            glyph.set_pair(x % kMenuGlyphWidth, y % kMenuGlyphHeight, weight_of(grey[x]),
                           weight_of(grey[x + 1]));
        }
    }
}

}  // namespace

void readpng(void* destination, const char* path, PngKind kind) {
    if (!destination || !path) return;
    const File file = open_file(path, "rb");
    if (!file) {
        PNG_LOG("failed to open: %s\n", path);
        return;
    }
    PngImage image;
    if (!image.read(file.get())) return;

    auto* glyphs = static_cast<MenuGlyph*>(destination);
    switch (kind) {
        case PngKind::kBackground: convert_background(image, static_cast<uint16_t*>(destination)); break;
        case PngKind::kFont: convert_glyphs(image, "font", kFontSheetCells, glyphs); break;
        case PngKind::kSelector: convert_glyphs(image, "selector", 1, glyphs); break;
    }
}
