// Builds the files that images come in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/files.h"

// Bytes that do not repeat: stretches that compress well take turns with stretches that do not.
Bytes varied_bytes(size_t size);

// Deflate data without a wrapper.
Bytes deflate_bytes(const Bytes& data);

struct ZipMember {
    static constexpr uint16_t kStored = 0;
    static constexpr uint16_t kDeflated = 8;

    // Fills the fields in truthfully; change them afterwards for a damaged archive.
    ZipMember(std::string member_name, const Bytes& contents, uint16_t packing = kDeflated);

    std::string name;
    Bytes packed;  // as the archive holds it
    uint32_t size;
    uint32_t crc;
    uint16_t method;
    uint16_t version_needed = 20;  // the host system is its high byte
    uint16_t disk = 0;
    Bytes local_extra;  // the directory has none
};

Bytes zip_file(const std::vector<ZipMember>& members, const std::string& comment = "");

constexpr size_t kCsoIndexOffset = 24;

// The image is whole 2048-byte blocks. Those that deflate does not shrink are stored as they are.
Bytes cso_file(const Bytes& image, uint8_t index_shift = 0);

// The image is whole 16 KB blocks.
Bytes interleaved_file(const Bytes& image);
