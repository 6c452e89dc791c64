#include "scripts/model/cache.h"

#include <gtest/gtest.h>

namespace {

// Lines this far apart fall into one set.
constexpr uint32_t kSetStride = CACHE_SETS << CACHE_LINE_SHIFT;
constexpr uint32_t kLine = 1 << CACHE_LINE_SHIFT;

struct Cache : testing::Test {
    Cache() { cache_empty(&c); }
    int read(uint32_t line) { return cache_touch(&c, line * kSetStride, false); }
    int write(uint32_t line) { return cache_touch(&c, line * kSetStride, true); }
    cache c;
};

TEST_F(Cache, EvictsTheLeastRecentlyUsedLineOfASet) {
    for (uint32_t line = 0; line < CACHE_WAYS; line++) EXPECT_EQ(read(line), 1);
    EXPECT_EQ(read(0), 0);
    EXPECT_EQ(read(CACHE_WAYS), 1);  // takes the place of line 1, the oldest since 0 came back
    EXPECT_EQ(read(0), 0);
    EXPECT_EQ(read(2), 0);
    EXPECT_EQ(read(1), 1);
    EXPECT_EQ(c.misses, CACHE_WAYS + 2u);
    EXPECT_EQ(c.writebacks, 0u);
}

TEST_F(Cache, WritesBackAChangedLineOnceWhenItIsEvicted) {
    EXPECT_EQ(read(0), 1);
    EXPECT_EQ(write(0), 0);  // a store on a hit changes the line too
    EXPECT_EQ(write(1), 1);
    for (uint32_t line = 2; line < CACHE_WAYS; line++) read(line);
    EXPECT_EQ(read(CACHE_WAYS), 2);
    EXPECT_EQ(read(CACHE_WAYS + 1), 2);
    EXPECT_EQ(read(0), 1);  // filled clean again, so that evicting it below writes nothing back
    for (uint32_t line = 2; line < CACHE_WAYS + 2; line++) read(line);
    EXPECT_EQ(c.misses, 11u);
    EXPECT_EQ(c.writebacks, 2u);
    EXPECT_EQ(cache_cycles(1000, c.misses + c.writebacks), 1520u);  // each line moved takes 40 cycles
}

TEST_F(Cache, FetchesEveryLineThatABlockSpans) {
    EXPECT_EQ(cache_fetch(&c, kLine - 4, kLine + 3), 2u);
    EXPECT_EQ(cache_fetch(&c, 0, 2 * kLine - 1), 0u);
    // A sweep one line longer than the cache keeps all but the set it overfills, whose lines then
    // evict each other in turn.
    EXPECT_EQ(cache_fetch(&c, 0, CACHE_BYTES + kLine - 1), CACHE_BYTES / kLine - 1);
    EXPECT_EQ(cache_fetch(&c, 0, CACHE_BYTES + kLine - 1), CACHE_WAYS + 1u);
}

}  // namespace
