// A model of one of the handheld's two caches, for instructions or for data: 16 KB in 4 ways of 32-byte
// lines, least recently used, write-back. A record holds all of one cache's state, so that threads can
// each replay on a cache of their own.
#ifndef VEXA_SCRIPTS_MODEL_CACHE_H
#define VEXA_SCRIPTS_MODEL_CACHE_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    CACHE_BYTES = 16 * 1024,
    CACHE_WAYS = 4,
    CACHE_LINE_SHIFT = 5,
    CACHE_SETS = CACHE_BYTES / CACHE_WAYS >> CACHE_LINE_SHIFT,
};

typedef struct {
    // Each set's lines, the most recently used first: a line's number shifted up by one, and in its low
    // bit whether a store changed it since it was filled.
    uint32_t sets[CACHE_SETS][CACHE_WAYS];
    uint64_t misses, writebacks;
} cache;

// Leaves every line empty and the counts at zero.
void cache_empty(cache* c);

// Reads or writes the byte at ADDRESS, and returns the lines that moved: 0 on a hit, 1 when a line was
// filled, 2 when a changed line had to be written back first.
int cache_touch(cache* c, uint32_t address, bool store);

// Fetches the instructions whose bytes run from FIRST to LAST, and returns the lines that missed.
unsigned cache_fetch(cache* c, uint32_t first, uint32_t last);

// The cycles that the processor takes for these instructions and the lines that its caches moved.
uint64_t cache_cycles(uint64_t instructions, uint64_t lines);

#ifdef __cplusplus
}
#endif

#endif
