// Telling a Sega CD image from other files, and finding the BIOS that it needs.
#pragma once

#include <string_view>

constexpr int kNoCdImage = 0;
constexpr int kCdImageIso = 1;
constexpr int kCdImageBin = 2;  // raw sectors

// Looks at romPath. For a CD image it also stores the disc's region (kRegion...), unless `region` is null.
int emu_ProbeCdImage(int* region);

// Looks in the program's folder. Returns 1 and a path that lasts until the next call, or 0 with the
// reason in menuMessage.
int emu_LocateBios(int region, const char** path);

bool is_bios_path(std::string_view path);
