/*
 * Writes the screen's texts into plane A. Initialisation loads the colours, a font for each ink
 * and the texts that stay. Each update then rewrites the title, the counts and a few verdicts,
 * with `next_step` remembering where to go on in the checklist. Nothing is compared with what is
 * already on screen, so new text has to cover the old completely.
 */
#include "demo/cd/boot/panel.h"

#include "demo/cd/boot/layout.h"

enum {
    kTitleRow = 1,
    kChecklistRow = 3,
    kSectorsRow = 20,
    kBackupRow = 22,
    kCartridgeRow = 23,
    kHelpRow = 26
};
enum { kLeftColumn = 1, kRightColumn = 21, kVerdictColumn = 36, kBootsColumn = 21, kSavesColumn = 31 };
enum { kStepsPerUpdate = 4 };

// Entry 0 is left at zero. The fireflies' colours are here because their sprites use this palette.
static const uint16_t kColours[] = {
    [kWhite] = RGB(7, 7, 7),  [kGold] = RGB(7, 6, 2),        [kGreen] = RGB(3, 7, 4),
    [kShadow] = RGB(0, 0, 1), [kFireflyGlow] = RGB(3, 3, 4), [kFireflyCore] = RGB(6, 6, 5),
};

static const char* const kStepNames[kSteps] = {
    [kStepSubCpu] = "SUB CPU",
    [kStepCommands] = "COMMANDS",
    [kStepLineInterrupt] = "H-INT VECTOR",
    [kStepBackupRam] = "BACKUP RAM",
    [kStepTrackTable] = "TRACK TABLE",
    [kStepSeek] = "SEEK",
    [kStepInterrupts] = "INTERRUPTS",
    [kStepSubPort] = "SUB DATA PORT",
    [kStepMainPort] = "MAIN DATA PORT",
    [kStepProgramDma] = "PROGRAM DMA",
    [kStepSampleDma] = "SAMPLE DMA",
    [kStepPcm] = "PCM SOUND",
    [kStepWordRam1M] = "WORD RAM 1M",
    [kStepWordRam2M] = "WORD RAM 2M",
    [kStepGraphicsChip] = "GRAPHICS CHIP",
    [kStepStreaming] = "STREAMING",
};

// Needs an entry for every state but playing, since panel_update() prints what it finds here.
static const char* const kStateNames[] = {
    [kStateReading] = "READING...",
    [kStateTrayOpen] = "TRAY OPEN",
    [kStateNoDisc] = "NO DISC",
    [kStateUnknownDisc] = "NOT A DEMO DISC",
};

// Runs on freely and is reduced modulo kSteps where it is used.
static uint16_t next_step;

static uint16_t font_of(uint16_t ink) {
    // Inks count from 1, so gold, ink 2, starts one font's length after the first.
    return kInFront + PALETTE(kTextPalette) + kFontsTile + (ink - 1) * kFontTiles;
}

static void print(uint16_t column, uint16_t row, uint16_t ink, const char* text) {
    text_write(kPlaneA, column, row, font_of(ink), text);
}

// Blanks what is left of `width`.
static void print_field(uint16_t column, uint16_t row, uint16_t ink, const char* text, int16_t width) {
    // Must come directly before the blanks, which continue at the VDP address where the text
    // ended.
    print(column, row, ink, text);
    while (*text++) --width;
    while (width-- > 0) VDP_DATA = 0;
}

static void print_number(uint16_t column, uint16_t row, uint16_t number, uint16_t digits) {
    text_write_number(kPlaneA, column, row, font_of(kGold), number, digits);
}

void panel_init(void) {
    vdp_dma(to_colour(kTextPalette * kPaletteColours), kColours, sizeof kColours);
    for (uint16_t ink = 1; ink <= kInks; ++ink)
        text_load_font(kFontsTile + (ink - 1) * kFontTiles, ink, kShadow, 0);

    print(kRightColumn, kTitleRow, kGold, "VEXAMOND  BOOT ROM");
    for (uint16_t step = 0; step < kSteps; ++step)
        print(kRightColumn, kChecklistRow + step, kWhite, kStepNames[step]);
    print(kRightColumn, kSectorsRow, kWhite, "SECTORS READ");
    print(kLeftColumn, kBackupRow, kWhite, "IN BACKUP RAM");
    print(kLeftColumn, kCartridgeRow, kWhite, "IN RAM CARTRIDGE");
    print(kLeftColumn, kHelpRow, kWhite, "START: OPEN/CLOSE TRAY         B: SAVE");
}

static void show_verdict(Checklist checklist, Step step) {
    // With one bit per step in 16 bits, steps can go up to 15. Step 3 is bit 0x08 in row 6.
    const uint16_t row = kChecklistRow + step, bit = 1 << step;
    if (!(checklist.tried & bit)) {
        // Each verdict is three characters wide, so a new one covers the old without blanking.
        print(kVerdictColumn, row, kWhite, "  -");
    } else if (!(checklist.failed & bit)) {
        print(kVerdictColumn, row, kGreen, " OK");
    } else {
        print(kVerdictColumn, row, kGold, step == kStepGraphicsChip ? "OFF" : "BAD");
    }
}

static void show_tally(uint16_t row, Tally tally) {
    print(kBootsColumn, row, kWhite, "BOOTS ");
    // The number starts right after the six characters of its caption, at column 27.
    print_number(kBootsColumn + 6, row, tally.boots, 3);
    print(kSavesColumn, row, kWhite, "SAVES ");
    print_number(kSavesColumn + 6, row, tally.saves, 2);
}

void panel_update(const Findings* findings) {
    // The 16 steps named above take four updates to come round, which keeps each update short.
    for (uint16_t i = 0; i < kStepsPerUpdate; ++i) show_verdict(findings->checklist, next_step++ % kSteps);

    const char* const disc =
        findings->state == kStatePlaying ? findings->title : kStateNames[findings->state];
    // The field is 19 columns wide, which leaves one free before the right half. "NO DISC" is
    // followed by 12 blanks.
    print_field(kLeftColumn, kTitleRow, kGold, disc, kRightColumn - kLeftColumn - 1);
    // Five digits from column 34 end at column 38, in line with the verdicts.
    print_number(kVerdictColumn - 2, kSectorsRow, findings->sectors_streamed, 5);

    show_tally(kBackupRow, findings->backup_ram);
    if (findings->has_cartridge) {
        show_tally(kCartridgeRow, findings->cartridge);
    } else {
        // Blanks to the edge of the screen, over any tally that stood here.
        print_field(kBootsColumn, kCartridgeRow, kWhite, "NONE", kScreenColumns - kBootsColumn);
    }
}
