// Finds the members of a single-disk zip archive. Failures are printed on standard output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/owners.h"

// The fields of a central directory header that reading a member depends on.
struct zip_entry {
    uint8_t version_needed;
    uint8_t host_needed;
    uint16_t method;
    uint32_t compressed_size;
    uint32_t uncompressed_size;
    uint16_t start_disk;
    uint32_t local_header_offset;
    std::string_view name;  // lies in the archive's directory
};

// Closed by its destructor.
struct zip_archive {
    std::string name;
    File file;
    int32_t length;
    uint16_t this_disk;
    HeapArray<char> directory;
    uint32_t directory_size;
    uint32_t walk_position;
    zip_entry entry;
};

// Null on failure.
std::unique_ptr<zip_archive> ZipOpen(const char* path);

// Valid until the next call. Null at the end of the directory, or at an entry that is damaged.
const zip_entry* ZipNextEntry(zip_archive* archive);

// Puts the archive's file at the member's first byte of data. 0, or -1.
int ZipSeekData(zip_archive* archive, const zip_entry* entry);

// Prints what is wrong with the archive, and returns false.
bool ZipRefuse(const zip_archive& archive, const char* reason);
