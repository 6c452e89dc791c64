// A folder as the file browser lists it.
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

struct FolderEntry {
    std::string name;
    unsigned char type;  // DT_DIR, DT_REG, or another for links and on file systems that do not tell
};

// DT_DIR, DT_REG, or DT_UNKNOWN for something that can be neither entered nor read.
struct Choice {
    unsigned char type = DT_UNKNOWN;
    std::string path;
};

struct Folder {
    std::string path;
    std::vector<FolderEntry> entries;

    // Lists `wanted`, or failing that the root. When neither can be read it prints why and returns false.
    bool open(const std::string& wanted);

    int size() const { return static_cast<int>(entries.size()); }
    // 0 when there is no such entry.
    int index_of(const std::string& name) const;
    Choice choose(int index) const;
};

bool is_folder(const std::string& path);

// Hides "." and the kinds of file that are never loaded.
int menu_browser_filter(const dirent* entry);
// Folders first, then by name.
int menu_browser_order(const dirent** a, const dirent** b);
