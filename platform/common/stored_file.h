// Reading and replacing the player's files. A new file takes the place of the old one only once all of
// it is on the disk, so that neither a full disk nor a power cut costs what was there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Its first `limit` bytes; nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> read_stored_file(const std::string& path, size_t limit);

// `write` fills and closes the temporary file that it is given, and says whether all of that went well.
// On failure the old file is untouched and the temporary one is gone.
bool replace_file(const std::string& path, const std::function<bool(const char* temporary)>& write);

bool replace_file(const std::string& path, std::span<const uint8_t> bytes);

// Replaces the beginning of `contents`, which grows when it is the shorter.
void overwrite_start(std::vector<uint8_t>& contents, std::span<const uint8_t> start);
