/*
 * Writes test images into a scratch folder, opens them through the media functions and hands back
 * what was read as bytes that tests can compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "core/media/media.h"
#include "tests/support/captured_log.h"
#include "tests/support/media_files.h"

struct MediaTest : testing::Test {
    static Media open(const char* path, const Bytes& file) {
        write_file(path, file);
        return Media(VexaMediaOpen(path));
    }

    // What one read delivers.
    static Bytes read(const Media& media, unsigned length) {
        Bytes bytes(length);
        // An error comes back negative and becomes an empty result, so a caller cannot tell it
        // from the end of the data.
        bytes.resize(std::max(VexaMediaRead(bytes.data(), length, media.get()), 0));
        return bytes;
    }

    static int seek(const Media& media, int offset, int whence = SEEK_SET) {
        return VexaMediaSeek(media.get(), offset, whence);
    }

    static Bytes part(const Bytes& bytes, size_t start, size_t length) {
        return {bytes.data() + start, bytes.data() + start + length};
    }

    ScratchFolder folder;
    CapturedLog log;
};
