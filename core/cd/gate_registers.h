// The gate array's registers: byte n of `s68k_regs` is what the sub CPU sees at 0xff8000 + n.
#pragma once

#include <cstdint>

#include "core/cd/mcd_state.h"

constexpr uint32_t kGateLeds = 0x00;
constexpr uint8_t kLedRed = 0x1;
constexpr uint8_t kLedGreen = 0x2;

constexpr uint32_t kGateWriteProtect = 0x02;  // of PRG-RAM, in units of 256 bytes

constexpr uint32_t kGateMemoryMode = 0x03;
constexpr uint8_t kModeRet = 0x01;   // 2M: word RAM is the main CPU's. 1M: the number of its bank
constexpr uint8_t kModeDmna = 0x02;  // 2M: word RAM is the sub CPU's. 1M: the main CPU wants a swap
constexpr uint8_t kMode1M = 0x04;
constexpr uint8_t kModePriority = 0x18;
constexpr uint8_t kModePrgBank = 0xc0;

constexpr uint32_t kGateCdcMode = 0x04;
constexpr uint8_t kCdcDestination = 0x07;
constexpr uint8_t kCdcDataReady = 0x40;
constexpr uint8_t kCdcTransferEnded = 0x80;

constexpr uint32_t kGateCdcIndex = 0x05;
constexpr uint32_t kGateCdcData = 0x07;
constexpr uint32_t kGateHostData = 0x08;
constexpr uint32_t kGateDmaAddress = 0x0a;
constexpr uint32_t kGateStopwatch = 0x0c;

// The mailbox: each CPU writes one flag byte and eight words, and reads the other's.
constexpr uint32_t kGateMainFlags = 0x0e;
constexpr uint32_t kGateSubFlags = 0x0f;
constexpr uint32_t kGateCommands = 0x10;
constexpr uint32_t kGateReplies = 0x20;
constexpr uint32_t kGateMailboxEnd = 0x30;

constexpr uint32_t kGateTimer = 0x31;
constexpr uint32_t kGateIrqMask = 0x33;  // bit n enables level n
constexpr uint32_t kGateFader = 0x34;

constexpr uint32_t kGateDriveMute = 0x36;
constexpr uint8_t kDriveMuted = 0x1;  // no audio track is under the head

constexpr uint32_t kGateDriveHandshake = 0x37;
constexpr uint8_t kHandshakeProgress = 0x3;
constexpr uint8_t kHandshakeRequest = 0x4;  // the sub CPU wants the drive's status

// Ten nibbles each, one to a byte; the last is a checksum.
constexpr uint32_t kGateDriveStatus = 0x38;
constexpr uint32_t kGateDriveStatusSum = 0x41;
constexpr uint32_t kGateDriveCommand = 0x42;
constexpr uint32_t kGateDriveCommandSum = 0x4b;

constexpr uint32_t kGateFontColours = 0x4d;
constexpr uint32_t kGateFontBits = 0x4e;
constexpr uint32_t kGateFontPixels = 0x50;

constexpr uint32_t kGateGraphics = 0x58;
constexpr uint32_t kGateGraphicsEnd = 0x68;

inline uint8_t& gate_byte(uint32_t offset) { return mcd().s68k_regs[offset]; }

inline uint32_t gate_word(uint32_t offset) { return gate_byte(offset) << 8 | gate_byte(offset + 1); }

inline void set_gate_word(uint32_t offset, uint32_t value) {
    gate_byte(offset) = value >> 8;
    gate_byte(offset + 1) = value;
}

// kLed...
inline uint8_t cd_leds() { return gate_byte(kGateLeds) & (kLedRed | kLedGreen); }
