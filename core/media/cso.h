// CSO: a disc image whose 2048-byte blocks are deflated one by one and found through an index.
#pragma once

#include <cstdint>
#include <memory>

#include "core/media/inflater.h"
#include "core/owners.h"

constexpr uint32_t kCsoBlockSize = 2048;

struct cso_header {
    char magic[4];
    uint32_t header_size;
    uint32_t total_size;  // uncompressed
    uint32_t total_size_high;
    uint32_t block_size;
    uint8_t version;
    uint8_t index_shift;
    uint8_t reserved[2];
};
static_assert(sizeof(cso_header) == 24);

struct cso_image {
    uint8_t input[2 * kCsoBlockSize];  // a block as stored, which can be larger than the block
    uint8_t block[kCsoBlockSize];      // for reads that do not want a block whole
    cso_header header;
    File file;
    int32_t file_length;
    int32_t file_position;  // spares consecutive blocks a seek; -1 when unknown
    uint32_t position;      // in the uncompressed image; any value will do
    int32_t cached_block;   // the one in `input`, or -1
    HeapArray<uint32_t> index;
    Inflater inflater;
};

// Null on failure.
std::unique_ptr<cso_image> CsoOpen(const char* path);

// Stops at the last whole block's end, or at the first block that is damaged. Returns the count.
unsigned CsoRead(cso_image* cso, uint8_t* buffer, unsigned length);
