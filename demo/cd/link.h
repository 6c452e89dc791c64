// What the two CPUs tell each other through the gate array.
//
// The main CPU fills in a Command and counts its flag byte up. The sub CPU carries the command out and
// copies that byte into its own.
#pragma once

#include <stdbool.h>
#include <stdint.h>

enum { kCommandAddUp = 1, kCommandSave, kCommandTray };
enum { kCommandArguments = 7 };

typedef struct {
    uint16_t code;
    uint16_t arguments[kCommandArguments];
} Command;

typedef enum { kStateReading, kStatePlaying, kStateTrayOpen, kStateNoDisc, kStateUnknownDisc } State;

// The checklist.
typedef enum {
    kStepSubCpu,
    kStepCommands,
    kStepLineInterrupt,
    kStepBackupRam,
    kStepTrackTable,  // from here on, they start again with each disc
    kStepSeek,
    kStepInterrupts,
    kStepSubPort,
    kStepMainPort,
    kStepProgramDma,
    kStepSampleDma,
    kStepPcm,
    kStepWordRam1M,
    kStepWordRam2M,
    kStepGraphicsChip,
    kStepStreaming,
    kSteps,
} Step;
enum { kStepsOfTheConsole = (1 << kStepTrackTable) - 1 };

typedef struct {
    uint16_t tried, failed;  // a bit for each Step
} Checklist;

typedef struct {
    uint16_t boots, saves;
} Tally;

typedef struct {
    uint16_t state;
    uint16_t sum;  // the answer to kCommandAddUp
    Checklist checklist;
    Tally tally;
    uint16_t sectors_streamed;
    uint16_t unused;
} Status;

// The memory mode register. In 1M mode kReturned picks the main CPU's bank, and kGiven asks for a swap.
enum { kReturned = 0x01, kGiven = 0x02, kMode1M = 0x04, kUnderwrite = 0x08 };

// The controller's transfer register.
enum { kToMainPort = 2, kToSubPort = 3, kToPcmRam = 4, kToProgramRam = 5, kToWordRam = 7 };
enum { kDestination = 0x07, kDataReady = 0x40, kTransferEnded = 0x80 };

// Where the pictures change hands. Only this stretch of a 1M bank is seen as columns of four cells.
enum { kSkylineInBank = 0x1c000, kRotatedInWordRam = 0x8000 };

// Returns `passed`.
static inline bool check(volatile Checklist* list, Step step, bool passed) {
    const uint16_t bit = 1 << step;
    list->failed = passed ? list->failed & ~bit : list->failed | bit;
    list->tried |= bit;
    return passed;
}

static inline void forget_disc_steps(volatile Checklist* list) {
    list->tried &= kStepsOfTheConsole;
    list->failed &= kStepsOfTheConsole;
}
