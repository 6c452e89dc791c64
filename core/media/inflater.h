#pragma once

#include <zlib.h>

// Owns a zlib stream for deflate data without a wrapper.
struct Inflater : z_stream {
    Inflater() : z_stream() {}
    Inflater(const Inflater&) = delete;
    ~Inflater() { inflateEnd(this); }

    bool init() { return inflateInit2(this, -MAX_WBITS) == Z_OK; }
};
