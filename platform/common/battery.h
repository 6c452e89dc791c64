// What a battery keeps on the real machine: a cartridge's save RAM or EEPROM, and the Sega CD's backup
// RAM with its RAM cartridge.
#pragma once

#include <string>
#include <string_view>

// The name to write for `game`, or with `load` the first candidate that exists (empty for none).
std::string battery_file_name(std::string_view game, bool load);

// The game in romPath has just been inserted: its file is the one that the memory belongs to from now on.
// Reads it, unless the player has switched that off.
void attach_battery();

bool read_battery();
bool write_battery();

// For a RAM cartridge that has appeared since the file was read: reads its part alone.
void read_ram_cartridge();

// Whether flush_battery has anything to write.
bool battery_pending();

// Writes what has changed. A failure leaves it pending, and says so in menuMessage.
bool flush_battery();

// Flushes before the game is replaced. A failure refuses once, so that the player can make room on the
// disk or decide to do without.
bool release_battery();
