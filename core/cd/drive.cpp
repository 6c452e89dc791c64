/*
 * Carries out the sub CPU's drive commands and moves the head across the disc. VexaCddCommand()
 * reads the command's digits from the gate array, changes the state in mcd().scd and leaves a
 * reply in mcd().cdd. The next VexaCddTick() has VexaCddExport() show that reply, with a checksum
 * and a drive interrupt. The tick also counts down a seek or steps a sector while kDriveReading is
 * set, and winds the head while the status is forward or rewind.
 */
#include "core/cd/drive.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/cd/audio_tracks.h"
#include "core/cd/controller.h"
#include "core/cd/disc_image.h"
#include "core/cd/positions.h"
#include "core/cd/sub_cpu.h"
#include "core/log.h"

int VexaCdDiscLoaded;
void (*VexaCdTrayOpenHook)();
int (*VexaCdTrayCloseHook)();

namespace {

enum Command {
    kStatus = 0,
    kStop = 1,
    kReport = 2,
    kPlay = 3,
    kSeek = 4,
    kPause = 6,
    kResume = 7,
    kForward = 8,
    kRewind = 9,
    kHold = 10,
    kCloseTray = 12,
    kOpenTray = 13,
};

enum Report {
    kDiscPosition = 0,
    kTrackPosition = 1,
    kCurrentTrack = 2,
    kDiscLength = 3,
    kTrackRange = 4,
    kTrackStart = 5,
    kNoReport = 0xf,
};

// The arguments of a command.
constexpr uint32_t kTargetMinute = kGateDriveCommand + 2;
constexpr uint32_t kTargetSecond = kGateDriveCommand + 4;
constexpr uint32_t kTargetFrame = kGateDriveCommand + 6;
// This is the low digit of kTargetMinute, and kReportTrack covers the same bytes as kTargetSecond;
// the command decides which reading applies.
constexpr uint32_t kReportKind = kGateDriveCommand + 3;
constexpr uint32_t kReportTrack = kGateDriveCommand + 4;

// States that only replies have; the next status command shows what has become of them.
constexpr uint16_t kReplySeeking = 0x200;
constexpr uint16_t kReplyBusy = 0x700;
constexpr uint16_t kReplyTrayMoving = 0xe00;
constexpr uint16_t kReplyStateMask = 0xf00;

constexpr uint16_t kLeadOutDigits = 0x0a02;
constexpr uint16_t kDataTrackMark = 0x0800;  // in the frame digits of a track's start

constexpr int kSectorsSoughtPerTick = 4096;
constexpr int kSpinUpTicks = 20;
constexpr int kSectorsWoundPerTick = 10;

drive_state& drive() { return mcd().scd; }

// Tens come first, one digit to a byte. Nibbles above 9 are not refused, but even two of 0xf make
// 165, which still fits.
uint8_t decimal_argument(uint32_t offset) {
    return (gate_byte(offset) & 0xf) * 10 + (gate_byte(offset + 1) & 0xf);
}

uint16_t digits(uint32_t value) { return value < 100 ? (value / 10) << 8 | value % 10 : 0x0909; }
uint16_t track_digits(int track) { return track == kLeadOutTrack ? kLeadOutDigits : digits(track); }

// Replaces the whole reply, ext included, so extra marks have to be added after this call.
void set_reply(uint16_t status, uint16_t minute = 0, uint16_t second = 0, uint16_t frame = 0) {
    mcd().cdd = {status, minute, second, frame, 0, {}};
}

void set_reply(uint16_t status, cd_position time) {
    set_reply(status, digits(time.minute), digits(time.second), digits(time.frame));
}

void mute(bool muted) {
    uint8_t& flags = gate_byte(kGateDriveMute);
    flags = muted ? flags | kDriveMuted : flags & ~kDriveMuted;
}

// Goes by the stored track, which can lag behind the head; track_under_head() works from the
// position instead.
bool on_data_track() { return drive().track == kDataTrack; }
int track_under_head() { return VexaMsfToTrack(VexaLbaToMsf(drive().lba)); }

void stop_reading() { drive().flags &= ~kDriveReading; }

void halt(int32_t status) {
    stop_reading();
    drive().status = status;
}

// These two give the reply themselves when they refuse a command.
bool tray_closed() {
    if (drive().status != kDriveTrayOpen) return true;
    set_reply(kDriveTrayOpen);
    return false;
}

// The tray is tested first: opening it also unloads the disc, and the other order would overwrite
// kDriveTrayOpen with kDriveNoDisc.
bool disc_ready() {
    if (!tray_closed()) return false;
    if (VexaCdDiscLoaded) return true;
    drive().status = kDriveNoDisc;
    set_reply(kDriveNoDisc);
    return false;
}

// Swaps a passing state for the drive's present one and keeps the low byte: after a seek, 0x200
// becomes 0x400. Other replies stand as they are and are shown again.
void refresh_status() {
    uint16_t& status = mcd().cdd.status;
    const uint16_t state = status & kReplyStateMask;
    if (state == kReplySeeking || state == kReplyBusy || state == kReplyTrayMoving) {
        status = (drive().status & 0xff00) | (status & 0x00ff);
    }
}

void spin_down() {
    halt(VexaCdDiscLoaded ? kDriveStopped : kDriveNoDisc);
    set_reply(0);
}

void stop() {
    spin_down();
    mute(true);
}

cd_position time_into_track() {
    const int start = VexaTrackStartLba(track_under_head());
    return sectors_to_time(static_cast<uint32_t>(std::max(drive().lba, start)) - start);
}

// The track asked for is clamped to the disc: 0 becomes kDataTrack, and 99 on a disc of 12 becomes
// 12, whose last digit, 2, goes into ext.
void report_track_start(uint16_t status) {
    const int track = std::max(std::min<int>(decimal_argument(kReportTrack), mcd().toc.count), kDataTrack);
    set_reply(status, track_start(track));
    if (track == kDataTrack) mcd().cdd.frame |= kDataTrackMark;
    mcd().cdd.ext = track % 10;
}

void report() {
    const uint8_t kind = gate_byte(kReportKind);
    if (kind > kTrackStart) {
        mcd().cdd.status = (mcd().cdd.status & 0xff00) | kNoReport;
        refresh_status();
        return;
    }
    if (!tray_closed()) return;
    // Unlike disc_ready(), this does not refuse: the digits asked for are sent along with
    // kDriveNoDisc.
    if (!VexaCdDiscLoaded) drive().status = kDriveNoDisc;

    // Sixteen bits drop the mark that tells rewind from forward, so 0x10300 is reported as 0x300.
    const uint16_t status = drive().status | kind;
    const cd_track_table& toc = mcd().toc;
    switch (kind) {
        case kDiscPosition: set_reply(status, VexaLbaToMsf(drive().lba)); break;
        case kTrackPosition: set_reply(status, time_into_track()); break;
        case kCurrentTrack:
            drive().track = track_under_head();
            set_reply(status, track_digits(drive().track));
            break;
        case kDiscLength: set_reply(status, toc.tracks[toc.count].start); break;
        case kTrackRange: set_reply(status, digits(kDataTrack), digits(toc.count)); break;
        case kTrackStart: report_track_start(status); break;
    }
}

void move_to_target() {
    const cd_position target = {decimal_argument(kTargetMinute), decimal_argument(kTargetSecond),
                                decimal_argument(kTargetFrame)};
    drive().track = VexaMsfToTrack(target);
    drive().lba = msf_to_lba(target);
    VexaCdcUpdateHeader();
}

// drive().track must be up to date here, since it decides between muting and starting the audio.
void start_reading() {
    drive().status = kDrivePlaying;
    drive().flags |= kDriveReading;
    mute(on_data_track());
    if (!on_data_track()) VexaCdStartAudio();
    set_reply(kDrivePlaying | kCurrentTrack, track_digits(drive().track));
}

void play() {
    const int64_t from = drive().lba;
    move_to_target();
    // A countdown still running is kept. Otherwise a paused drive sent 40960 sectors away waits 10
    // ticks for the distance and 20 to spin up. The status has to be tested before start_reading()
    // changes it.
    if (drive().seek_delay == 0) {
        drive().seek_delay = static_cast<int32_t>(std::abs(drive().lba - from) / kSectorsSoughtPerTick);
        if (drive().status != kDrivePlaying) drive().seek_delay += kSpinUpTicks;
    }
    start_reading();
}

// The head arrives at once, without a delay; kReplySeeking lasts until the next status command
// turns it into ready.
void seek() {
    move_to_target();
    halt(kDriveReady);
    mute(on_data_track());
    set_reply(kReplySeeking);
}

void pause_reading() {
    halt(kDriveReady);
    mute(true);
    set_reply(kDriveReady);
}

// Winding may have carried the head into another track, so the track is found again first.
void resume() {
    drive().track = track_under_head();
    start_reading();
}

// The direction becomes the status, by which VexaCddTick() moves the head. Both directions send
// the same reply.
void wind(int32_t direction) {
    halt(direction);
    set_reply(kDriveForward | kCurrentTrack, digits(drive().track));
}

void hold() {
    halt(kDriveReady);
    set_reply(kDriveReady, digits(0), digits(1), digits(1));
}

void close_tray() {
    stop_reading();
    VexaCdDiscLoaded = 0;
    CORE_LOG("tray close\n\n");
    // The hook's return value has the last word, even over the flag that Insert_CD() sets; without
    // a hook the drive stays empty. spin_down() then replaces any status the hook left.
    if (VexaCdTrayCloseHook) VexaCdDiscLoaded = VexaCdTrayCloseHook();
    spin_down();
}

void open_tray() {
    stop_reading();
    CORE_LOG("tray open\n\n");
    VexaCdUnload();
    if (VexaCdTrayOpenHook) VexaCdTrayOpenHook();
    // Set after the hook, so that nothing the hook does to the status outlasts it.
    drive().status = kDriveTrayOpen;
    set_reply(kReplyTrayMoving);
}

void read_on() {
    mute(on_data_track());
    // A delay of 30 uses up 30 ticks; the first sector comes on the 31st.
    if (drive().seek_delay > 0) {
        --drive().seek_delay;
    } else {
        VexaCdcSectorStep();
    }
}

}  // namespace

int Insert_CD(const char* path, int is_bin) {
    VexaCdDiscLoaded = 0;
    drive().status = kDriveNoDisc;
    if (!path) return 0;
    if (const int error = VexaCdOpenImage(path, is_bin)) return error;
    VexaCdDiscLoaded = 1;
    drive().status = kDriveReady;
    return 0;
}

void VexaCdUnload() {
    VexaCdCloseFiles();
    VexaCdDiscLoaded = 0;
}

void VexaCdClose() { VexaCdCloseFiles(); }

void VexaCddReset() {
    halt(VexaCdDiscLoaded ? kDriveReady : kDriveNoDisc);
    drive().lba = kDiscStartLba;
    drive().track = 0;
    drive().seek_delay = 0;
    drive().reply_pending = 0;
}

void VexaCddCommand() {
    switch (gate_byte(kGateDriveCommand)) {
        case kStatus: refresh_status(); break;
        case kStop:
            if (tray_closed()) stop();
            break;
        case kReport: report(); break;
        case kPlay:
            if (disc_ready()) play();
            break;
        case kSeek:
            if (disc_ready()) seek();
            break;
        case kPause:
            if (disc_ready()) pause_reading();
            break;
        case kResume:
            if (disc_ready()) resume();
            break;
        case kForward:
            if (disc_ready()) wind(kDriveForward);
            break;
        case kRewind:
            if (disc_ready()) wind(kDriveRewind);
            break;
        case kHold:
            if (disc_ready()) hold();
            break;
        case kCloseTray: close_tray(); break;
        case kOpenTray:
            if (tray_closed()) open_tray();
            break;
        default:
            // The reply to an unknown command is shown only when the sub CPU asks for it.
            set_reply(drive().status);
            return;
    }
    // Refused commands get here too, with the reply that tray_closed() or disc_ready() wrote.
    drive().reply_pending = 1;
}

void VexaCddExport() {
    const cdd_reply& reply = mcd().cdd;
    set_gate_word(kGateDriveStatus, reply.status);
    set_gate_word(kGateDriveStatus + 2, reply.minute);
    set_gate_word(kGateDriveStatus + 4, reply.second);
    set_gate_word(kGateDriveStatus + 6, reply.frame);
    gate_byte(kGateDriveStatus + 8) = reply.ext;
    // Sums the nine bytes before the checksum, which must all be stored by now. A lone 4 among
    // zeros gives ~4 & 0xf, or 0xb.
    const int sum = std::accumulate(&gate_byte(kGateDriveStatus), &gate_byte(kGateDriveStatusSum), 0);
    gate_byte(kGateDriveStatusSum) = ~sum & 0xf;
    // Dropping the request bit lets the sub CPU's next request count as new in write_handshake().
    gate_byte(kGateDriveHandshake) &= kHandshakeProgress;
    request_sub_irq(kIrqDrive);
}

void VexaCddTick() {
    if (drive().flags & kDriveReading) read_on();
    if (drive().reply_pending) {
        drive().reply_pending = 0;
        VexaCddExport();
    }
    if (drive().status == kDriveForward) {
        advance_head(kSectorsWoundPerTick);
        VexaCdcUpdateHeader();
    } else if (drive().status == kDriveRewind) {
        // Raising the position before subtracting keeps the head from passing the start: from 4
        // sectors in, it lands on kDiscStartLba.
        drive().lba = std::max(drive().lba, kDiscStartLba + kSectorsWoundPerTick) - kSectorsWoundPerTick;
        VexaCdcUpdateHeader();
    }
}

// Nothing stops the head at the rim, so the position has to be allowed to wrap.
void advance_head(uint32_t sectors) { drive().lba = static_cast<int32_t>(drive().lba + sectors); }
