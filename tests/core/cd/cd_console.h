// A console with the Sega CD attached, just reset. Registers are reached through the CPUs' buses and
// by their plain addresses, so that the tests do not lean on the names they check.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/cd/main_bus.h"
#include "core/cd/mcd_state.h"
#include "core/cd/sub_bus.h"
#include "core/cpu/m68k/m68k.h"
#include "core/owners.h"
#include "tests/support/console.h"
#include "tests/support/files.h"

// The record has to outlive the console, which closes the disc through it.
struct CdRecord {
    HeapArray<mcd_state> record = allocate_zeroed<mcd_state>(1);
    mcd_state& cd = record[0];
};

class CdConsole : public testing::Test, public CdRecord, public Console {
protected:
    static constexpr uint32_t kSubEntry = 0x400;

    CdConsole();
    ~CdConsole() override;

    void boot(const Cartridge& bios);
    // Puts the program at kSubEntry and lets the sub CPU go.
    void start_sub_cpu(std::initializer_list<Words> instructions);

    // Writes disc.iso or disc.bin, whose sectors hold sector_data(), and inserts it.
    void insert_disc(int sectors, bool raw = false);
    static Bytes sector_data(int lba);
    static Bytes disc_image(int sectors, bool raw = false);

    // The sub CPU's side of the gate array.
    static uint32_t gate8(uint32_t offset) { return VexaCdSubRead8(0xff8000 + offset); }
    static uint32_t gate16(uint32_t offset) { return VexaCdSubRead16(0xff8000 + offset); }
    static void set_gate8(uint32_t offset, uint8_t value) { VexaCdSubWrite8(0xff8000 + offset, value); }
    static void set_gate16(uint32_t offset, uint16_t value) { VexaCdSubWrite16(0xff8000 + offset, value); }

    // Successive registers of the CD controller.
    static void set_controller(int first, std::initializer_list<uint8_t> values);
    static Bytes controller(int first, int count);

    // The command's ten nibbles, as hexadecimal digits; those left out are 0.
    static void command_drive(std::string_view nibbles);

    ScratchFolder folder;
};

template <typename T>
Bytes bytes_of(const T& object) {
    const auto* first = reinterpret_cast<const uint8_t*>(&object);
    return Bytes(first, first + sizeof object);
}

inline bool sub_cpu_stopped() { return VexaSubCpu.exec_flags & kM68kStopped; }
