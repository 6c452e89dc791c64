// GMV input movies: a header, then the buttons of both pads for one frame after another.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/owners.h"

struct Movie {
    HeapArray<uint8_t> file;  // null for no movie
    size_t size = 0;
};

// Returns null, or why the file is refused.
const char* read_movie(const char* path, Movie& movie);

// Sets the freshly loaded machine up as it was when the movie was recorded, and announces the movie.
void start_movie(Movie movie);
void stop_movie();
bool movie_playing();

// Replaces the pad words with those of the coming frame, or ends the movie.
void emu_MovieFrame();
