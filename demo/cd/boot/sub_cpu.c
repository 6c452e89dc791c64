/*
 * Loads the sub CPU's program, starts it and exchanges commands through the gate array. A command
 * is pending while the two flags differ, and the sub CPU answers by making them equal.
 */
#include "demo/cd/boot/sub_cpu.h"

#include "demo/cd/boot/gate.h"
#include "demo/common/z80.h"

BLOB(sub_bios, "sub-bios.bin");

enum { kProtectedPages = 2 };

static bool is_answered(void) { return GATE.sub_flag == GATE.main_flag; }

bool sub_cpu_send(uint16_t code) {
    if (!is_answered()) return false;
    GATE.command.code = code;
    /* Comes after the code, since this change announces the command. The flag may wrap around, as
       it is only compared for equality. */
    GATE.main_flag = GATE.main_flag + 1;
    return true;
}

static void load_bios(void) {
    GATE.sub_control = kSubBusRequested;
    while (!(GATE.sub_control & kSubBusRequested)) continue;
    GATE.write_protection = 0;
    volatile uint32_t* to = (uint32_t*)kProgramRamWindow;
    for (const uint32_t* from = (const uint32_t*)sub_bios; from != (const uint32_t*)sub_bios_end;)
        *to++ = *from++;
    /* Protects the first 512 bytes, which had to be open for the copy. */
    GATE.write_protection = kProtectedPages;
}

bool sub_cpu_start(void) {
    load_bios();
    GATE.memory_mode = kGiven;

    uint16_t sum = 0;
    for (uint16_t i = 0, argument = 0x1234; i < kCommandArguments; ++i, argument += 0x2345) {
        GATE.command.arguments[i] = argument;
        sum = checksum_step(sum, argument);
    }
    /* Posted before the sub CPU runs, with arguments 0x1234, 0x3579 and so on. */
    sub_cpu_send(kCommandAddUp);

    GATE.sub_control = kSubReleased;
    while (!is_answered()) continue;
    return GATE.status.sum == sum;
}

bool label_is_waiting(void) {
    return (GATE.transfer & (kDestination | kDataReady)) == (kToMainPort | kDataReady);
}

bool receive_label(Label* label) {
    uint16_t* const words = (uint16_t*)label;
    for (uint16_t i = 0; i < sizeof *label / 2; ++i) words[i] = GATE.data_port;
    /* Makes the compiler read the fields from memory, after the words stored through another type. */
    __asm__ volatile("" ::: "memory");
    /* The title is kept even if the checksum fails, so it needs an end in any case. */
    label->title[sizeof label->title - 1] = '\0';
    return label->checksum == checksum_of(label, kLabelCheckedWords);
}
