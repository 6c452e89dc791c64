#include "core/io_ports.h"

namespace {

enum IoRegister : uint8_t { kVersion = 0, kData1 = 1, kData2 = 2, kControl1 = 4 };

// The console selects which buttons a pad reports with the TH line. Bit 7 is no line, only a latch.
constexpr uint8_t kTh = 0x40;
constexpr uint8_t kLatch = 0x80;
constexpr uint32_t kDirectionLines = kPadUp | kPadDown | kPadLeft | kPadRight;

// A six-button pad counts the rises of TH, and answers differently after the second and the third.
constexpr int kPhaseIdentify = 2;
constexpr int kPhaseExtraButtons = 3;

constexpr int register_index(uint32_t address) { return address >> 1 & 0xf; }

// The six data lines; a pressed button pulls its line low.
uint8_t pad_lines(int port, bool th) {
    const uint32_t released = ~VexaPadState[port];
    const int phase = VexaOptions & kOptionSixButtons ? Vexa.m.padPhase[port] : 0;

    if (th) {
        const uint32_t four_buttons = phase == kPhaseExtraButtons ? released >> 8 : released;
        return (released & (kPadB | kPadC)) | (four_buttons & kDirectionLines);
    }
    const uint8_t a_and_start = (released & (kPadA | kPadStart)) >> 2;
    if (phase == kPhaseIdentify) return a_and_start;
    if (phase == kPhaseExtraButtons) return a_and_start | kDirectionLines;
    return a_and_start | (released & (kPadUp | kPadDown));
}

}  // namespace

uint8_t VexaPadRead(int port) {
    const uint8_t data = Vexa.io_regs[kData1 + port];
    const uint8_t outputs = Vexa.io_regs[kControl1 + port] | kLatch;
    return (data & outputs) | pad_lines(port, data & kTh);
}

uint8_t io_register_read(uint32_t address) {
    const int index = register_index(address);
    if (index == kVersion) return Vexa.m.versionReg;
    if (index == kData1 || index == kData2) return VexaPadRead(index - kData1);
    return Vexa.io_regs[index];
}

void io_register_write(uint32_t address, uint8_t value) {
    const int index = register_index(address);
    if ((index == kData1 || index == kData2) && (VexaOptions & kOptionSixButtons)) {
        const int port = index - kData1;
        Vexa.m.padTimeout[port] = 0;
        if (value & ~Vexa.io_regs[index] & kTh) ++Vexa.m.padPhase[port];
    }
    Vexa.io_regs[index] = value;
}
