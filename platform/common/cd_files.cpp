/*
 * Recognises a Sega CD image by the signature at its start, reads its region from the boot sector,
 * and finds a BIOS file for a region in the program's folder. The probe works on the image that
 * romPath names and also tells whether its sectors are raw. The search goes through a table whose
 * order decides, and the same names serve to recognise a BIOS by its path. The path that a search
 * hands out lives in one shared string, so the next search can invalidate it.
 */
#include "platform/common/cd_files.h"

#include <strings.h>

#include <cstdio>
#include <string>

#include "core/machine.h"
#include "core/media/media.h"
#include "platform/common/engine.h"
#include "platform/common/paths.h"

namespace {

constexpr std::string_view kDiscSignature = "SEGADISCSYSTEM";
// A raw sector has 12 sync bytes and 4 header bytes before its data.
constexpr int kRawSectorHeader = 16;
// A byte of the boot sector's security code, which differs from region to region.
constexpr int kRegionByte = 0x20b;
constexpr uint8_t kEuropeanCode = 0x64;
constexpr uint8_t kJapaneseCode = 0xa1;

constexpr int32_t kJapan = kRegionJapanNtsc | kRegionJapanPal;

// In order of preference.
constexpr struct {
    int32_t regions;
    const char* name;
} kBiosFiles[] = {
    {kRegionUsa, "us_scd2_9306"},    {kRegionUsa, "SegaCDBIOS9303"},  {kRegionUsa, "us_scd1_9210"},
    {kRegionEurope, "eu_mcd2_9306"}, {kRegionEurope, "eu_mcd2_9303"}, {kRegionEurope, "eu_mcd1_9210"},
    {kJapan, "jp_mcd1_9112"},        {kJapan, "jp_mcd1_9111"},
};

std::string bios_path;

bool has_signature(const char* at) {
    // The case of letters is ignored. The 14 characters fit in the 32 bytes read by the probe even
    // at offset 16.
    return strncasecmp(at, kDiscSignature.data(), kDiscSignature.size()) == 0;
}

int read_region(media_handle* image, int boot_sector) {
    // Stays 0 if nothing can be read, which counts as USA like any other unknown code.
    uint8_t code = 0;
    VexaMediaSeek(image, boot_sector + kRegionByte, SEEK_SET);
    VexaMediaRead(&code, 1, image);
    switch (code) {
        case kEuropeanCode: return kRegionEurope;
        case kJapaneseCode: return kRegionJapanNtsc;
        default: return kRegionUsa;
    }
}

bool is_region(int region) {
    return region == kRegionJapanNtsc || region == kRegionJapanPal || region == kRegionUsa ||
           region == kRegionEurope;
}

const char* region_name(int region) {
    switch (region) {
        case kRegionUsa: return "USA";
        case kRegionEurope: return "EU";
        default: return "JAP";
    }
}

}  // namespace

int emu_ProbeCdImage(int* region) {
    const Media image(VexaMediaOpen(romPath));
    char start[32];
    if (!image || VexaMediaRead(start, sizeof start, image.get()) != sizeof start) return kNoCdImage;

    const bool raw = has_signature(start + kRawSectorHeader);
    if (!raw && !has_signature(start)) return kNoCdImage;
    // In a raw image everything lies 16 bytes later, so the region byte is at 0x21b instead of
    // 0x20b.
    if (region) *region = read_region(image.get(), raw ? kRawSectorHeader : 0);
    return raw ? kCdImageBin : kCdImageIso;
}

int emu_LocateBios(int region, const char** path) {
    for (const auto& bios : kBiosFiles) {
        // Only a single region will do: a combination of flags finds nothing, even when the table
        // has files for each of them.
        if (!is_region(region) || !(bios.regions & region)) continue;
        for (const char* extension : {".bin", ".zip"}) {
            bios_path = emu_GetProgramDir() + bios.name + extension;
            if (emu_FileExists(bios_path.c_str())) {
                *path = bios_path.c_str();
                return 1;
            }
        }
    }
    std::snprintf(menuMessage, sizeof menuMessage, "no %s BIOS files found, read docs", region_name(region));
    return 0;
}

bool is_bios_path(std::string_view path) {
    for (const auto& bios : kBiosFiles) {
        // The name may stand anywhere in the path, folders included, but its case has to match.
        if (path.find(bios.name) != std::string_view::npos) return true;
    }
    return false;
}
