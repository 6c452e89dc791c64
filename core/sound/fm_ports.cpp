// The FM chip's four ports, the registers that belong to the chip as a whole, and its reset.
#include <algorithm>

#include "core/sound/fm.h"
#include "core/sound/fm_registers.h"
#include "core/sound/fm_tables.h"

fm_chip_state FmChip;

namespace {

constexpr int kPortData = 0x1;
constexpr int kPortPartTwo = 0x2;

constexpr int kChipRegisters = 0x20;  // the group that only part I has

constexpr int kLine = 64;
constexpr int32_t kIdleLines = 1 << 30;

void count_lines(fm_timer& timer, uint8_t run, uint8_t report, uint8_t status, int32_t lines) {
    const uint8_t mode = FmChip.timers.mode;
    if (!(mode & run)) return;
    timer.counter += lines * kLine;
    if (timer.counter < timer.period) return;
    timer.counter %= timer.period;  // timer A can overflow several times in a line
    if (mode & report) FmChip.timers.status |= status;
}

// No running timer overflows before the last of these lines.
void catch_up_timers() {
    fm_timers& timers = FmChip.timers;
    const int32_t lines = timers.lines_armed - timers.lines_left;
    if (lines <= 0) return;
    count_lines(timers.a, kFmModeRunA, kFmModeReportA, kFmStatusTimerA, lines);
    count_lines(timers.b, kFmModeRunB, kFmModeReportB, kFmStatusTimerB, lines);
    timers.lines_armed = timers.lines_left;
}

// A counter past its period, which only a reset leaves behind, overflows on the next line.
int32_t lines_to_overflow(const fm_timer& timer) {
    return std::max((timer.period - timer.counter + kLine - 1) / kLine, 1);
}

void arm_timers() {
    fm_timers& timers = FmChip.timers;
    int32_t lines = kIdleLines;
    if (timers.mode & kFmModeRunA) lines = std::min(lines, lines_to_overflow(timers.a));
    if (timers.mode & kFmModeRunB) lines = std::min(lines, lines_to_overflow(timers.b));
    timers.lines_left = lines;
    timers.lines_armed = lines;
}

void set_timer(fm_timer& timer, int32_t value, int32_t period) {
    if (value != timer.value) timer.counter = 0;
    timer.value = value;
    timer.period = period;
}

void set_timer_a(int32_t value) { set_timer(FmChip.timers.a, value, (1024 - value) * 18); }
void set_timer_b(int32_t value) { set_timer(FmChip.timers.b, value, (256 - value) * 288); }

void set_mode(uint8_t mode) {
    FmChip.timers.mode = mode;
    if (mode & kFmModeClearA) FmChip.timers.status &= ~kFmStatusTimerA;
    if (mode & kFmModeClearB) FmChip.timers.status &= ~kFmStatusTimerB;
}

// The attack starts from wherever the envelope is.
void set_key(fm_operator& op, bool down) {
    if (down == op.key) return;
    op.key = down;
    if (down) {
        op.stage = kFmAttack;
        op.phase = 0;
    } else if (op.stage != kFmOff) {
        op.stage = kFmRelease;
    }
}

int write_keys(uint8_t value) {
    constexpr uint8_t kInPartTwo = 0x04;
    const int channel_in_part = value & 3;
    if (channel_in_part >= kFmChannelsPerPart) return kFmNotHeard;

    const int channel = channel_in_part + (value & kInPartTwo ? kFmChannelsPerPart : 0);
    int keys = value >> 4;
    if (keys != 0) FmChip.active_channels |= 1 << channel;
    for (const int op : {kFmOp1, kFmOp2, kFmOp3, kFmOp4}) {
        set_key(FmChip.channel[channel].op[op], keys & 1);
        keys >>= 1;
    }
    return kFmHeard;
}

void write_timers(int reg, uint8_t value) {
    catch_up_timers();
    switch (reg) {
        case kFmRegTimerAHigh: set_timer_a(value << 2 | (FmChip.timers.a.value & 3)); break;
        case kFmRegTimerALow: set_timer_a((FmChip.timers.a.value & ~3) | (value & 3)); break;
        case kFmRegTimerB: set_timer_b(value); break;
        default: set_mode(value); break;
    }
    arm_timers();
}

int16_t dac_level(uint8_t value) { return (value - 128) * 64; }

int set_chip_register(int reg, uint8_t value) {
    FmChip.saved.mirror[reg] = value;
    switch (reg) {
        case kFmRegLfo:
            FmChip.lfo_step = value & kFmLfoOn ? FmRateTables.lfo_step[value & 7] : 0;
            return kFmHeard;
        case kFmRegTimerAHigh:
        case kFmRegTimerALow:
        case kFmRegTimerB:
        case kFmRegMode: write_timers(reg, value); return kFmNotHeard;
        case kFmRegKeys: return write_keys(value);
        case kFmRegDacValue: FmChip.dac_value = dac_level(value); return kFmNotHeard;
        case kFmRegDacEnable: FmChip.dac_enabled = value & kFmDacOn; return kFmNotHeard;
        default: return kFmHeard;
    }
}

int write_register(int reg, uint8_t value) {
    return (reg & ~0xf) == kChipRegisters ? set_chip_register(reg, value) : FmSetReg(reg, value);
}

void silence() {
    for (fm_channel& channel : FmChip.channel) {
        for (fm_operator& op : channel.op) {
            op.key = false;
            op.stage = kFmOff;
            op.level = kFmSilentLevel;
        }
    }
    FmChip.active_channels = 0;
}

void replay_mirror() {
    const auto& mirror = FmChip.saved.mirror;
    for (int reg = 0; reg < 2 * kFmPartTwo; ++reg) {
        const int group = reg & 0xfc;
        if (group == kFmRegPitchLow || group == kFmRegSpecialPitchLow) {
            write_register(reg + kFmPitchLowToHigh, mirror[reg + kFmPitchLowToHigh]);
        }
        write_register(reg, mirror[reg]);
    }
}

// Everything but a DAC sample: the address latch, and data for any other register.
[[gnu::noinline]] int write_port(int port, uint8_t value) {
    const bool part_two = port & kPortPartTwo;
    if (!(port & kPortData)) {
        FmChip.address = value;
        FmChip.saved.part = part_two;
        return kFmNotHeard;
    }
    if (part_two != (FmChip.saved.part != 0)) return kFmNotHeard;
    return write_register(FmChip.address + (part_two ? kFmPartTwo : 0), value);
}

}  // namespace

void FmInit(int clock, int rate) {
    FmChip = {};
    FmChip.clock = clock;
    FmChip.rate = rate;
    fm_build_wave_tables();
    FmReset();
}

int FmReset() {
    fm_build_rate_tables(FmChip.clock, FmChip.rate);

    FmChip.saved = {};
    FmChip.saved.mirror[kFmRegMode] = kFmModeClearA | kFmModeClearB;
    for (const int part : {0, kFmPartTwo}) {
        std::fill_n(&FmChip.saved.mirror[part + kFmRegPanLfoDepth], kFmChannelsPerPart,
                    kFmPanLeft | kFmPanRight);
    }
    silence();
    replay_mirror();
    FmChip.timers.mode = 0;
    arm_timers();
    FmChip.dac_value = 0;
    FmChip.envelope_counter = 0;
    FmChip.envelope_timer = 0;
    return 0;
}

// A game that plays samples leaves the address on the DAC and writes only data, thousands of times a
// second, so that write goes straight through, and starts a cache line.
[[gnu::aligned(32)]] int FmWrite(int port, uint8_t value) {
    constexpr int kPortBits = kPortData | kPortPartTwo;
    if ((port & kPortBits) == kPortData && FmChip.address == kFmRegDacValue && FmChip.saved.part == 0) {
        FmChip.saved.mirror[kFmRegDacValue] = value;
        FmChip.dac_value = dac_level(value);
        return kFmNotHeard;
    }
    return write_port(port, value);
}

void fm_sync_timers() {
    catch_up_timers();
    arm_timers();
}

// The mirror holds only the last key command, so the other channels stay silent until their next note.
void FmRestoreRegs() {
    catch_up_timers();
    FmChip.timers.a.value = 0;
    FmChip.timers.b.value = 0;
    silence();
    replay_mirror();
    FmChip.address = 0xff;
}
