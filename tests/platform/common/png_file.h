// Pictures for skins.
#pragma once

#include <png.h>

#include <functional>

#include "tests/support/files.h"

// `sample` gives the byte of each channel at (x, y). 1 channel is grey, 3 are RGB, 4 RGBA.
inline Bytes png_file(int width, int height, int channels, const std::function<int(int, int, int)>& sample) {
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        // The channels of a pixel lie side by side and rows follow without padding. Only the low
        // byte of a sample is kept, so the function may return more than 255.
        for (int i = 0; i < width * channels; ++i) pixels.push_back(sample(i / channels, y, i % channels));
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // The macro gives an upper bound for the file, so the buffer is large enough. Writing then
    // sets size to the true length.
    Bytes file(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = file.size();
    // The row stride of 0 tells libpng that the rows are packed.
    png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
    file.resize(size);
    return file;
}

inline Bytes plain_png_file(int width, int height, int channels, int value) {
    return png_file(width, height, channels, [value](int, int, int) { return value; });
}
