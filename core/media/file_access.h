// What the readers of every kind of image need of their files.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

// Offsets come from the file itself, so they are summed in 64 bits.
inline bool seek_to(std::FILE* file, int64_t offset) { return fseeko(file, offset, SEEK_SET) == 0; }

inline bool seek_to_end(std::FILE* file) { return std::fseek(file, 0, SEEK_END) == 0; }

// -1 too for a position that the callers' ints cannot hold.
inline int32_t file_position(std::FILE* file) {
    const off_t position = ftello(file);
    return position > INT32_MAX ? -1 : static_cast<int32_t>(position);
}

// Leaves the file at its start. -1 on failure.
inline int32_t measure_file(std::FILE* file) {
    const int32_t length = seek_to_end(file) ? file_position(file) : -1;
    return seek_to(file, 0) ? length : -1;
}

inline bool read_whole(std::FILE* file, void* buffer, size_t size) {
    return std::fread(buffer, size, 1, file) == 1;
}

// Zeroed; null when memory is short.
template <typename Record>
std::unique_ptr<Record> allocate_record() {
    return std::unique_ptr<Record>(new (std::nothrow) Record());
}
