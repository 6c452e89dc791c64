/*
 * Keeps the cartridge's bytes in the shared save buffer, behind the first kBackupRamSize bytes.
 * Whether that buffer exists stands for whether a cartridge is plugged in, and a write must also
 * find the enable bit set.
 */
#include "core/cd/ram_cartridge.h"

#include "core/cd/mcd_state.h"
#include "core/save_ram.h"

namespace {

constexpr uint32_t kSizeRegister = 0x400001;
constexpr uint8_t kSizeCode = 3;  // 8 KB, doubled this often

constexpr uint32_t kWriteEnableRegister = 0x7fffff;
constexpr uint8_t kWritesEnabled = 0x1;

// Address 0x600003 halves to 0x300001, which is byte 1 of the 64 KB.
uint8_t& cell(uint32_t address) { return VexaSaveRam.data[kBackupRamSize + address / 2 % kRamCartridgeSize]; }

}  // namespace

void reset_ram_cartridge(bool hard) {
    if (hard) VexaSaveRam = {};
    if (!VexaSaveRam.data && (VexaOptions & kOptionCdRamCartridge))
        VexaSaveRam.allocate(kRamCartridgeBufferSize);
}

uint8_t read_ram_cartridge(uint32_t address) {
    // This register answers even without a cartridge.
    if ((address | 1) == kWriteEnableRegister) return mcd().m.ramcart_we;
    if (!VexaSaveRam.data) return 0;
    if ((address | 1) == kSizeRegister) return kSizeCode;
    return is_cartridge_data(address) ? cell(address) : 0;
}

void write_ram_cartridge(uint32_t address, uint8_t value) {
    if (address == kWriteEnableRegister) {
        mcd().m.ramcart_we = value;
    } else if (is_cartridge_data(address) && VexaSaveRam.data && (mcd().m.ramcart_we & kWritesEnabled)) {
        cell(address) = value;
        VexaSaveRam.changed = 1;
    }
}
