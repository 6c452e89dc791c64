// The main CPU from power-on: starts the sub CPU, and shows what the two of them find.
#include "demo/cd/boot/fireflies.h"
#include "demo/cd/boot/gate.h"
#include "demo/cd/boot/panel.h"
#include "demo/cd/boot/scenery.h"
#include "demo/cd/boot/sub_cpu.h"
#include "demo/cd/tally.h"
#include "demo/common/pad.h"
#include "demo/common/system.h"
#include "demo/common/vdp.h"

#define CARTRIDGE_SIZE (*(volatile uint8_t*)0x400001)
#define CARTRIDGE_RAM ((volatile BackupByte*)0x600000)
#define CARTRIDGE_WRITABLE (*(volatile uint8_t*)0x7fffff)

// "BOOT" in this place is what tells a boot ROM from a cartridge.
HEADER kHeader = {
    .console = "SEGA MEGA DRIVE ",
    .copyright = "VEXAMOND        ",
    .domestic_title = "VEX BOOT ROM                                    ",
    .overseas_title = "VEX BOOT ROM                                    ",
    .serial = "BR 00000000-00",
    .devices = "J               ",
    .rom_end = 0x1ffff,
    .ram_start = 0xff0000,
    .ram_end = 0xffffff,
    .regions = "JUE             ",
};

enum { kLinesPerInterrupt = 32 };

static Label label;
// Steps that this CPU judges by itself. The sub CPU's own arrive in the gate's status.
static Checklist own_checklist;
static volatile bool saw_line_interrupt;
// Zero when there is none. There is room for one, so a later press replaces a command that still
// waits.
static uint16_t unsent_command;

__attribute__((interrupt)) static void on_line_interrupt(void) { saw_line_interrupt = true; }

// The gate array's vector reaches only work RAM, so a jump waits there.
enum { kJumpOpcode = 0x4ef9 };
// Opcode and address lie back to back and so form one jump instruction. It has an initial value
// but is not const, which puts it in work RAM.
static volatile struct {
    uint16_t opcode;
    void (*target)(void);
} line_interrupt_jump = {kJumpOpcode, on_line_interrupt};

void on_vblank(void) { GATE.interrupt = kInterruptSubCpu; }

static void start_line_interrupts(void) {
    GATE.hblank_vector = (uint32_t)&line_interrupt_jump;
    // The register takes the count less one, so 31 means every 32 lines.
    vdp_set(kRegHblankLines, kLinesPerInterrupt - 1);
    vdp_set(kRegMode1, kMode1Base | kMode1HblankInterrupt);
}

static void count_in_cartridge(Tally amount) {
    // Writing is enabled just for the update, so the cartridge stays protected at other times.
    CARTRIDGE_WRITABLE = true;
    add_to_tally(CARTRIDGE_RAM, amount);
    CARTRIDGE_WRITABLE = false;
}

static void read_pad(void) {
    const Pad pad = pad_read();
    if (pad.pressed & kStart) unsent_command = kCommandTray;
    if (pad.pressed & kButtonB) {
        unsent_command = kCommandSave;
        // Counted at the press, whether or not the sub CPU can take its command yet.
        count_in_cartridge((Tally){.saves = 1});
    }
    // Tried again each frame, since sending is refused until the previous command is answered.
    if (unsent_command && sub_cpu_send(unsent_command)) unsent_command = 0;
}

static void show_findings(void) {
    // One copy serves the whole function, so that the tests and the panel agree on the state.
    const Status status = GATE.status;
    if (status.state == kStateTrayOpen) forget_disc_steps(&own_checklist);
    if (status.state != kStatePlaying) scenery_hide_picture();
    if (saw_line_interrupt) check(&own_checklist, kStepLineInterrupt, true);

    panel_update(&(Findings){
        .state = status.state,
        .title = label.title,
        .checklist = {status.checklist.tried | own_checklist.tried,
                      status.checklist.failed | own_checklist.failed},
        .sectors_streamed = status.sectors_streamed,
        .backup_ram = status.tally,
        .cartridge = read_tally(CARTRIDGE_RAM),
        .has_cartridge = CARTRIDGE_SIZE,
    });
}

int main(void) {
    // First of all, so that the drive finds its place while the screen is set up.
    check(&own_checklist, kStepCommands, sub_cpu_start());
    count_in_cartridge((Tally){.boots = 1});

    vdp_init();
    pad_init();
    panel_init();
    scenery_init();
    fireflies_init();
    start_line_interrupts();
    vdp_show();
    // Comes last because the handlers rely on what is set up above, such as the jump's address in
    // the gate.
    enable_interrupts();

    for (;;) {
        // Steers until the vertical blank changes the count. The writes to video memory follow
        // directly, while the blank lasts; moving the fireflies needs no video memory and comes at
        // the end.
        for (const uint16_t frame = vblank_count; frame == vblank_count;) fireflies_steer();
        fireflies_show();
        scenery_update();
        // The label is read while the arguments are evaluated, so the port is emptied even if the
        // checksum then fails and the colours stay as they were.
        if (label_is_waiting() && check(&own_checklist, kStepMainPort, receive_label(&label))) {
            scenery_set_colours(&label);
        }
        show_findings();
        read_pad();
        fireflies_move();
    }
}
