// The handheld's caches: see cache.h.
#include "cache.h"

static const uint32_t kDirty = 1;
// A clean way whose line number is beyond the 27 bits of a 32-bit address's line.
static const uint32_t kEmpty = ~1u;
// The processor takes a cycle an instruction, and this many for each line that memory fills or takes back.
static const uint64_t kLineCycles = 40;

void cache_empty(cache* c) {
    for (int set = 0; set < CACHE_SETS; set++)
        for (int way = 0; way < CACHE_WAYS; way++) c->sets[set][way] = kEmpty;
    c->misses = c->writebacks = 0;
}

int cache_touch(cache* c, uint32_t address, bool store) {
    const uint32_t line = address >> CACHE_LINE_SHIFT;
    uint32_t* const ways = c->sets[line % CACHE_SETS];
    int way = 0;
    while (way < CACHE_WAYS && ways[way] >> 1 != line) way++;
    int moved = 0;
    uint32_t entry;
    if (way < CACHE_WAYS) {
        entry = ways[way];
    } else {
        way = CACHE_WAYS - 1;
        c->misses++;
        moved = 1;
        if (ways[way] & kDirty) {
            c->writebacks++;
            moved = 2;
        }
        entry = line << 1;
    }
    for (; way > 0; way--) ways[way] = ways[way - 1];
    ways[0] = entry | (store ? kDirty : 0);
    return moved;
}

unsigned cache_fetch(cache* c, uint32_t first, uint32_t last) {
    unsigned misses = 0;
    for (uint32_t line = first >> CACHE_LINE_SHIFT; line <= last >> CACHE_LINE_SHIFT; line++)
        misses += cache_touch(c, line << CACHE_LINE_SHIFT, false) != 0;
    return misses;
}

uint64_t cache_cycles(uint64_t instructions, uint64_t lines) { return instructions + lines * kLineCycles; }
