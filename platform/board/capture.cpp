/*
 * Turns a screen into a PNG and a stream of samples into a WAV file. The WAV header needs sizes
 * that are known only at the end, so open writes a provisional one to hold its place, append adds
 * and counts the sound, and close goes back to write the header again. The first samples fix the
 * format, and later ones are repeated or dropped to fit its rate.
 */
#include "platform/board/capture.h"

#include <png.h>

#include <utility>
#include <vector>

namespace front {
namespace {

// Goes to the file byte for byte, so the order and widths of the fields matter, and the host has
// to be little-endian.
struct WavHeader {
    char riff[4] = {'R', 'I', 'F', 'F'};
    uint32_t riff_bytes;
    char wave_format[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    uint32_t format_bytes = 16;
    uint16_t encoding = 1;  // PCM
    uint16_t channels;
    uint32_t rate;
    uint32_t bytes_per_second;
    uint16_t bytes_per_frame;
    uint16_t bits = 16;
    char data[4] = {'d', 'a', 't', 'a'};
    uint32_t data_bytes;
};
static_assert(sizeof(WavHeader) == 44);

// Repeats the top bits below, so that full intensity stays full.
constexpr uint8_t widen(unsigned level, int bits) {
    // With five bits, 16 gives 128 | 4 = 132 and 31 gives 248 | 7 = 255.
    return static_cast<uint8_t>(level << (8 - bits) | level >> (2 * bits - 8));
}

}  // namespace

bool write_png(const char* path, const uint16_t* pixels) {
    std::vector<uint8_t> rgb;
    rgb.reserve(kWidth * kHeight * 3);
    for (const uint16_t pixel : std::span(pixels, kWidth * kHeight)) {
        rgb.push_back(widen(pixel >> 11, 5));
        rgb.push_back(widen(pixel >> 5 & 0x3f, 6));
        rgb.push_back(widen(pixel & 0x1f, 5));
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr);
}

bool WavFile::open(const char* path) {
    format_.reset();
    data_bytes_ = 0;
    file_ = std::fopen(path, "wb");
    if (file_) write_header();
    return file_;
}

void WavFile::append(const SoundFormat& format, std::span<const int16_t> samples) {
    if (!file_) return;
    if (!format_) format_ = format;
    for (size_t at = 0; at + format.channels <= samples.size(); at += format.channels) {
        // The first and the last channel: mono is doubled, stereo stays as it is.
        const int16_t pair[2] = {samples[at], samples[at + format.channels - 1]};
        // From 22050 into 44100 each frame is written twice; from 48000 the first is dropped, but
        // its 44100 counts towards the next.
        for (rate_error_ += format_->rate; rate_error_ >= format.rate; rate_error_ -= format.rate) {
            data_bytes_ += std::fwrite(pair, 1, format_->channels * sizeof(int16_t), file_);
        }
    }
}

bool WavFile::close() {
    if (!file_) return true;
    const bool rewound = std::fseek(file_, 0, SEEK_SET) == 0;
    write_header();
    // fseek leaves the error flag alone, so this also catches writes that failed in append; fclose
    // reports a failure of the last flush.
    const bool written = rewound && !std::ferror(file_);
    return std::fclose(std::exchange(file_, nullptr)) == 0 && written;
}

void WavFile::write_header() {
    const SoundFormat format = format_.value_or(SoundFormat{});
    const WavHeader header = {
        .riff_bytes = static_cast<uint32_t>(sizeof header - 8 + data_bytes_),
        .channels = static_cast<uint16_t>(format.channels),
        .rate = static_cast<uint32_t>(format.rate),
        .bytes_per_second = static_cast<uint32_t>(format.bytes_per_second()),
        .bytes_per_frame = static_cast<uint16_t>(format.channels * sizeof(int16_t)),
        .data_bytes = data_bytes_,
    };
    std::fwrite(&header, sizeof header, 1, file_);
}

}  // namespace front
