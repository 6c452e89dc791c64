// Keeps what the simulated board shows and plays in files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "platform/board/front.h"

namespace front {

// A whole RGB565 screen as an RGB picture.
bool write_png(const char* path, const uint16_t* pixels);

// A 16-bit WAV file in the format of the first samples it gets; later ones are converted to that.
class WavFile {
public:
    WavFile() = default;
    WavFile(const WavFile&) = delete;
    ~WavFile() { close(); }

    bool open(const char* path);
    void append(const SoundFormat& format, std::span<const int16_t> samples);
    // False when any of it could not be written.
    bool close();

private:
    void write_header();

    std::FILE* file_ = nullptr;
    std::optional<SoundFormat> format_;
    uint32_t data_bytes_ = 0;
    int rate_error_ = 0;
};

}  // namespace front
