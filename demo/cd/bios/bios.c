// The sub CPU from its reset on: counts the boot, then starts each disc that the tray brings.
#include "demo/cd/bios/controller.h"
#include "demo/cd/bios/reader.h"
#include "demo/cd/services.h"
#include "demo/cd/sub_gate.h"
#include "demo/cd/tally.h"
#include "demo/common/system.h"

#define BACKUP_RAM ((volatile BackupByte*)0xfe0000)

enum { kLevelGraphics = 1, kLevelMainCpu, kLevelTimer, kLevelDrive, kLevelController };
// 64 - 2 = 62, one bit for each level from 1 to 5.
enum { kEveryLevel = (2 << kLevelController) - (1 << kLevelGraphics) };
enum { kFormatNameAt = 0x1fe0 };

static bool serve(void);

// Handed to the disc's program, which reaches the readers and the command loop through these
// pointers.
static Services services = {.read = read_by_dma, .sector_is_ready = sector_is_ready, .serve = serve};
static volatile bool timer_ran;
static uint8_t answered;
// Stays set until wait_for_tray_command takes it, so a request made while a program runs is not
// lost.
static bool tray_wanted;

__attribute__((interrupt)) static void on_graphics_interrupt(void) { services.graphics_done = true; }

__attribute__((interrupt)) static void on_main_cpu_interrupt(void) { ++services.frames; }

__attribute__((interrupt)) static void on_timer_interrupt(void) {
    timer_ran = true;
    if (services.on_timer) services.on_timer();
}

static void count(Tally amount) {
    add_to_tally(BACKUP_RAM, amount);
    // Read back from the RAM rather than added up here, so the status shows what was really
    // stored.
    GATE.status.tally = read_tally(BACKUP_RAM);
}

static bool backup_ram_is_formatted(void) {
    const volatile BackupByte* stored = BACKUP_RAM + kFormatNameAt;
    for (const char* name = "SEGA_CD_ROM"; *name; ++name, ++stored) {
        if (stored->value != *name) return false;
    }
    return true;
}

static void add_up_arguments(void) {
    uint16_t sum = 0;
    for (uint16_t i = 0; i < kCommandArguments; ++i) sum = checksum_step(sum, GATE.command.arguments[i]);
    GATE.status.sum = sum;
}

static bool serve(void) {
    // A main_flag that differs from answered announces a command. answered goes up by one for
    // each, so main_flag has to do the same. A code with no case is answered too.
    if (GATE.main_flag != answered) {
        switch (GATE.command.code) {
            case kCommandAddUp: add_up_arguments(); break;
            case kCommandSave: count((Tally){.saves = 1}); break;
            case kCommandTray: tray_wanted = true; break;
        }
        // Comes last, so that the sum or the tally is in place before the main CPU sees the
        // answer.
        GATE.sub_flag = ++answered;
    }
    return !tray_wanted;
}

static void wait_for_tray_command(void) {
    while (serve()) continue;
    tray_wanted = false;
}

static bool is_our_disc(const DiscHeader* disc) {
    for (uint16_t i = 0; i < sizeof disc->signature; ++i) {
        if (disc->signature[i] != DISC_SIGNATURE[i]) return false;
    }
    return true;
}

static bool read_header(DiscHeader* disc) {
    DiscTime end;
    if (!report(kStepTrackTable, drive_read_track_table(&end))) return false;
    report(kStepSeek, drive_seek(0));

    reader_init();
    read_through_port(0, disc, sizeof *disc);
    // Needs at least one interrupt from the timer and one from the main CPU by now.
    report(kStepInterrupts, timer_ran && services.frames);
    if (!is_our_disc(disc)) return false;
    // The signature came through the port, so finding it right shows that the port works.
    report(kStepSubPort, true);
    return report(kStepTrackTable, same_time(end, time_of(disc->sectors)));
}

static bool load_program(DiscFile file) {
    read_by_dma(file.first_sector, file.sectors, kToProgramRam, kProgramAddress);
    // Taken over whole sectors as they arrived in program RAM; run_disc starts the program only if
    // it matches.
    const uint16_t checksum = checksum_of((void*)kProgramAddress, file.sectors * kSectorWords);
    return report(kStepProgramDma, checksum == file.checksum);
}

static void run_disc(void) {
    GATE.status.state = kStateReading;
    if (!drive_has_disc()) {
        GATE.status.state = kStateNoDisc;
        return;
    }
    if (!read_header(&services.disc)) {
        GATE.status.state = kStateUnknownDisc;
        return;
    }
    read_for_main_cpu(services.disc.label.first_sector, sizeof(Label));
    if (load_program(services.disc.program)) ((Program*)kProgramAddress)(&services);
}

static void change_disc(void) {
    // Returns at once if a tray command has already been taken while the program ran; the second
    // wait below needs a new one.
    wait_for_tray_command();
    drive_open_tray();
    GATE.lights = 0;
    GATE.status.state = kStateTrayOpen;
    GATE.status.sectors_streamed = 0;
    forget_disc_steps(&GATE.status.checklist);

    wait_for_tray_command();
    drive_close_tray();
}

_Noreturn void start(void) {
    report(kStepSubCpu, true);
    count((Tally){.boots = 1});
    // The boot is counted first, so a tally still at 0 here shows that the RAM did not keep it.
    report(kStepBackupRam, backup_ram_is_formatted() && GATE.status.tally.boots);

    GATE.timer = kTimerPeriod;
    GATE.interrupt_mask = kEveryLevel;
    enable_interrupts();
    drive_init();
    // Answers a command that arrived during the start; a tray request is kept in tray_wanted.
    serve();

    for (;;) {
        run_disc();
        change_disc();
    }
}

_Noreturn static void crash(void) {
    // Masks the interrupts and halts; the loop halts again should anything wake the processor.
    for (;;) __asm__ volatile("stop #0x2700");
}

enum { kFirstErrorVector = 2, kAutovectors = 24 };

// The processor takes its stack pointer from entry 0 and its first address from entry 1; the
// autovectors lie at 24 plus the level.
__attribute__((section(".vectors"), used)) static const void* const kVectors[] = {
    (void*)kProgramAddress,  // the stack lies below the disc's program
    start,
    [kFirstErrorVector... kAutovectors] = crash,
    [kAutovectors + kLevelGraphics] = on_graphics_interrupt,
    [kAutovectors + kLevelMainCpu] = on_main_cpu_interrupt,
    [kAutovectors + kLevelTimer] = on_timer_interrupt,
    [kAutovectors + kLevelDrive] = on_drive_interrupt,
    [kAutovectors + kLevelController] = on_controller_interrupt,
};
