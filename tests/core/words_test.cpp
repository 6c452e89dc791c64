/*
 * Checks that a swapped copy of two words reads back in file order and leaves the third word
 * alone.
 */
#include <gtest/gtest.h>

#include "core/copy.h"

TEST(Words, BigEndianPairsReadBackInBusOrder) {
    const uint8_t file[] = {0x12, 0x34, 0x56, 0x78};
    uint16_t memory[3] = {0, 0, 0xeeee};
    VexaCopySwap16(memory, file, 2);
    EXPECT_EQ(bus_word(memory, 2), 0x5678);
    EXPECT_EQ(bus_byte(memory, 0), 0x12);
    EXPECT_EQ(bus_byte(memory, 1), 0x34);
    EXPECT_EQ(memory[2], 0xeeee);
}
