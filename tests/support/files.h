#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A new, empty folder that is the current directory for as long as the object lives.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// Both create the folders that lead to the file.
void write_file(const std::string& path, const Bytes& bytes);
void write_text(const std::string& path, std::string_view text);

// Both give nothing for a file that does not exist.
Bytes read_file(const std::string& path);
std::string read_text(const std::string& path);

bool file_exists(const std::string& path);
