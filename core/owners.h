// Owners of the two resources that the C library hands out: streams and heap blocks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

inline File open_file(const char* path, const char* mode) { return File(std::fopen(path, mode)); }

struct HeapFreer {
    void operator()(void* block) const { std::free(block); }
};
template <typename T>
using HeapArray = std::unique_ptr<T[], HeapFreer>;

// Null when memory is short, which on a 32 MB machine is an error to report, not a reason to abort.
template <typename T>
HeapArray<T> allocate_zeroed(size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    return HeapArray<T>(static_cast<T*>(std::calloc(count, sizeof(T))));
}
