// What a battery keeps on the real machine: a cartridge's save RAM or EEPROM, and the Sega CD's backup
// RAM with its RAM cartridge.
#pragma once

#include <string>

// The name to write, or with `load` the first candidate that exists (empty for none).
std::string battery_file_name(bool load);

// The game in romPath has just been inserted: its file is the one that the memory belongs to from now on.
void attach_battery();

bool read_battery(const char* name);
bool write_battery();

// For a RAM cartridge that has appeared since the file was read: reads its part alone.
void load_stored_ram_cartridge();
