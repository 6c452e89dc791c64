// Where the two 68000s find their devices.
#pragma once

#include <cstdint>

namespace main_cpu {
constexpr uint32_t kPrgWindow = 0x020000;
constexpr uint32_t kSaveRam = 0x200000;
// The same address as kSaveRam: a cartridge's save RAM and the Sega CD's word RAM share this
// window, so the right name depends on the machine being fuzzed.
constexpr uint32_t kWordRam = 0x200000;
constexpr uint32_t kCellView = 0x220000;
constexpr uint32_t kRamCartridge = 0x600000;
constexpr uint32_t kRamCartridgeEnable = 0x7fffff;
constexpr uint32_t kZ80Ram = 0xa00000;
constexpr uint32_t kFm = 0xa04000;
constexpr uint32_t kZ80Bank = 0xa06000;
constexpr uint32_t kIo = 0xa10000;
constexpr uint32_t kZ80BusRequest = 0xa11100;
constexpr uint32_t kZ80Reset = 0xa11200;
constexpr uint32_t kGate = 0xa12000;
constexpr uint32_t kRomBanks = 0xa13000;
// Lies beyond the first 0x40 bytes of kRomBanks, so an area of that size there does not reach it.
constexpr uint32_t kSaveRamControl = 0xa130f1;
constexpr uint32_t kVdpData = 0xc00000;
constexpr uint32_t kVdpControl = 0xc00004;
constexpr uint32_t kVdpCounter = 0xc00008;
constexpr uint32_t kPsg = 0xc00011;
constexpr uint32_t kWorkRam = 0xff0000;
}  // namespace main_cpu

namespace sub_cpu {
constexpr uint32_t kWordRam = 0x080000;
constexpr uint32_t kWordRamBank = 0x0c0000;
constexpr uint32_t kBackupRam = 0xfe0000;
constexpr uint32_t kPcm = 0xff0000;
// Its window runs up to kGate: 0xff2000 + 0x6000 = 0xff8000.
constexpr uint32_t kPcmRam = 0xff2000;
constexpr uint32_t kGate = 0xff8000;
}  // namespace sub_cpu
