// The CD controller: it decodes the drive's sectors into its buffer, and empties that by DMA or
// through a data port.
#pragma once

#include <cstdint>

// Values of the destination field of the gate array's controller mode.
constexpr int kToMainCpu = 2;
constexpr int kToSubCpu = 3;
constexpr int kToPcmRam = 4;
constexpr int kToPrgRam = 5;
constexpr int kToWordRam = 7;

// Also clears the drive's reply and its registers in the gate array.
void VexaCdcReset();

// The register that the gate array's index selects. Most accesses advance the index.
uint8_t VexaCdcRead();
void VexaCdcWrite(uint8_t value);

// The next word of a transfer to the CPU that reads: 0 for the main CPU, 1 for the sub CPU.
uint16_t VexaCdcHostData(int reader);

// One scan line of an active transfer.
void step_transfer();
void VexaCdcDmaStep(int destination);

// Shows the drive's position in the header registers.
void VexaCdcUpdateHeader();
// A sector has passed under the head.
void VexaCdcSectorStep();
