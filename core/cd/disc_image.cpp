/*
 * Builds the disc's track table from an image and the MP3 files named like it. The image becomes
 * entry 0, and each file that is found takes the next entry and starts where the one before ends.
 * The entry behind the last track holds the start of the lead-out. The table owns the open files
 * until VexaCdCloseFiles closes them according to their kind.
 */
#include "core/cd/disc_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/cd/mp3_player.h"
#include "core/cd/positions.h"
#include "core/cd/read_ahead.h"
#include "core/media/media.h"
#include "core/owners.h"

void (*VexaCdProgressHook)(int percent);

namespace {

constexpr int kExtensionLength = 4;
constexpr int kFirstAudioNumber = 2;
constexpr int kLastNumber = 99;

void show_progress(int percent) {
    if (VexaCdProgressHook) VexaCdProgressHook(percent);
}

// Opens the file named like the image, but with its last `cut` characters replaced by `ending`.
File open_sibling(const char* image_path, int cut, const char* ending) {
    char name[1024];
    const int kept = std::max(static_cast<int>(std::strlen(image_path)) - cut, 0);
    // snprintf returns the length it needed, so a name that did not fit is given up and not opened
    // in a shortened form.
    const size_t length = std::snprintf(name, sizeof name, "%.*s%s", kept, image_path, ending);
    return length < sizeof name ? open_file(name, "rb") : nullptr;
}

File open_track_file(const char* image_path, int number, const char* ending) {
    if (File file = open_sibling(image_path, kExtensionLength, ending)) return file;
    // An image may be named as the first track, like Game01.iso beside Game02.mp3.
    const size_t length = std::strlen(ending);
    if (number < kFirstAudioNumber || length >= std::strlen(image_path)) return nullptr;
    // Cutting as many characters as the ending has removes the number along with the extension:
    // "Game01.iso" less 6 is "Game", and "02.mp3" makes it "Game02.mp3".
    return open_sibling(image_path, static_cast<int>(length), ending);
}

// Makes the file the track's, if the player can play it.
bool accept_track_file(cd_track& track, File file) {
    // Every early return closes the file, which `file` owns until the release below.
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
    // Eight bits to the byte: 128 kilobits a second become 16 kilobytes. A file of 3200000 bytes
    // then lasts 200 seconds, or 15000 sectors.
    track.rate = static_cast<int16_t>(emu_Mp3Bitrate(file.get(), size)) >> 3;
    // Also keeps the division below from being by zero.
    if (track.rate <= 0) return false;

    track.kind = TrackKind::kAudioFile;
    track.handle = file.release();
    track.length = static_cast<int32_t>(int64_t{size} * kSectorsPerSecond / (track.rate * 1000));
    return true;
}

bool find_track_file(cd_track& track, const char* image_path, int number) {
    // Two digits are tried before one, so "Game02.mp3" is preferred to "Game2.mp3". The first file
    // that the player accepts is taken.
    for (const int width : {2, 1}) {
        for (const char* separator : {"", " ", "-", "_", " - "}) {
            char ending[24];
            std::snprintf(ending, sizeof ending, "%s%0*d.mp3", separator, width, number);
            if (accept_track_file(track, open_track_file(image_path, number, ending))) return true;
        }
    }
    return false;
}

void add_audio_tracks(cd_track_table& toc, const char* image_path) {
    uint32_t end = toc.tracks[0].length;
    toc.count = 1;
    toc.tracks[toc.count].start = VexaLbaToMsf(static_cast<int>(end));
    // The last entry is kept for the lead-out.
    for (int number = 0; number <= kLastNumber && toc.count < kTrackTableSize - 1; ++number) {
        if (number >= kFirstAudioNumber) show_progress(number);
        // The count stays put when nothing is found, so gaps in the numbers leave none in the
        // table: files 02 and 04 become entries 1 and 2.
        if (!find_track_file(toc.tracks[toc.count], image_path, number)) continue;
        end += toc.tracks[toc.count++].length;
        toc.tracks[toc.count].start = VexaLbaToMsf(static_cast<int>(end));
    }
}

}  // namespace

int VexaCdOpenImage(const char* path, int is_bin) {
    show_progress(1);
    // The old files are closed before the new image is tried, so a failed open does not bring the
    // former disc back.
    VexaCdCloseFiles();
    media_handle* image = VexaMediaOpen(path);
    if (!image) return -1;

    cd_track& data = mcd().toc.tracks[0];
    data.start = VexaLbaToMsf(0);
    data.kind = is_bin ? TrackKind::kRaw : TrackKind::kIso;
    data.handle = image;
    // A partial sector at the end of the image is not counted.
    data.length = static_cast<int32_t>(image->size / (is_bin ? kRawSectorSize : kSectorSize));
    add_audio_tracks(mcd().toc, path);
    show_progress(100);
    return 0;
}

void VexaCdCloseFiles() {
    if (!Vexa.rom) return;
    // Read-ahead must let go of the image before its handle is closed.
    forget_read_ahead();
    for (cd_track& track : mcd().toc.tracks) {
        if (track.kind == TrackKind::kAudioFile) {
            // Needs no null check, since accept_track_file sets this kind only together with an
            // open file.
            std::fclose(static_cast<std::FILE*>(track.handle));
        } else if (track.handle) {
            VexaMediaClose(static_cast<media_handle*>(track.handle));
        }
        // An emptied entry has no handle, so a second call finds nothing to close.
        track = {};
    }
}
