// Finds sectors and brings them in, by each of the controller's ways.
#pragma once

#include <stdbool.h>
#include <stdint.h>

// For a drive that is not playing.
void reader_init(void);

// Sends the drive there if need be, and never waits for it.
bool sector_is_ready(uint16_t sector);

void read_by_dma(uint16_t sector, uint16_t sectors, uint8_t destination, uint32_t offset);
// These two pass on the first `bytes` of a sector.
void read_through_port(uint16_t sector, void* to, uint16_t bytes);
void read_for_main_cpu(uint16_t sector, uint16_t bytes);
