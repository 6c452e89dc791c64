/*
 * Talks to the CD drive in packets of digits, one each way at every drive interrupt. A caller
 * posts a command, the handler sends it, and a later interrupt brings the reply and turns
 * `progress` back to idle. Callers wait by spinning on `progress`, so they hang unless the drive's
 * interrupt is running. The functions at the end build on this: they turn sector numbers into disc
 * times and repeat questions until the drive's state changes.
 */
#include "demo/cd/bios/drive.h"

#include "demo/cd/sub_gate.h"
#include "demo/common/arithmetic.h"

enum { kAskStatus = 0, kStop = 1, kAskReport = 2, kPlay = 3, kSeek = 4, kCloseTray = 12, kOpenTray = 13 };
enum { kReportPosition = 0, kReportDiscEnd = 3, kReportTracks = 4, kReportTrackStart = 5 };
enum { kNoDisc = 0, kSeeking = 2, kReady = 4, kTrayMoving = 14 };
enum { kDataTrack = 0x80 };  // in the frame of a track's start
enum { kHostClock = 0x04 };
enum { kFramesPerSecond = 75, kLeadInFrames = 150 };

// Commands and replies are ten 4-bit digits, of which the last is a checksum.
typedef struct {
    uint8_t code;  // in a reply, the drive's state
    uint8_t report;
    DiscTime time;
    uint8_t extra;
} Packet;

static Packet command, reply;
// Idle: `reply` is valid and `command` is free. Posted: `command` waits for the next interrupt.
// Sent: the reply is due.
static volatile enum { kIdle, kPosted, kSent } progress;

static uint8_t check_digit(const volatile uint8_t* digits) {
    uint8_t sum = 0;
    for (uint16_t i = 0; i < kDriveDigits - 1; ++i) sum += digits[i];
    // The nine digits and this one add up to 15 modulo 16. An all-zero packet gets 0xf.
    return ~sum & 0xf;
}

static void put_pair(volatile uint8_t* digits, uint8_t pair) {
    digits[0] = pair >> 4;
    digits[1] = pair & 0xf;
}

static uint8_t pair_at(const volatile uint8_t* digits) { return digits[0] << 4 | digits[1]; }

static void send(Packet packet) {
    volatile uint8_t* const digits = GATE.drive_command;
    digits[0] = packet.code;
    digits[1] = 0;
    put_pair(digits + 2, packet.time.minute);
    put_pair(digits + 4, packet.time.second);
    put_pair(digits + 6, packet.time.frame);
    digits[8] = 0;
    digits[9] = check_digit(digits);
}

// The drive answers every command with an interrupt, and every interrupt with a command keeps it talking.
void on_drive_interrupt(void) {
    const volatile uint8_t* const digits = GATE.drive_status;
    // A reply with a wrong checksum leaves `progress` at kSent, so the command goes out again
    // below.
    if (progress == kSent && digits[9] == check_digit(digits)) {
        const DiscTime time = {pair_at(digits + 2), pair_at(digits + 4), pair_at(digits + 6)};
        reply = (Packet){digits[0], digits[1], time, digits[8]};
        progress = kIdle;
    }
    if (progress == kIdle) {
        send((Packet){.code = kAskStatus});
    } else {
        send(command);
        progress = kSent;
    }
}

static void wait_for_reply(void) {
    while (progress != kIdle) continue;
    barrier();
}

static void post(uint8_t code, DiscTime time) {
    wait_for_reply();
    // The handler leaves `command` alone while idle, hence the wait before this and the barrier
    // after it: the packet must be complete before kPosted is seen.
    command = (Packet){.code = code, .time = time};
    barrier();
    progress = kPosted;
}

static Packet exchange(uint8_t code, DiscTime time) {
    post(code, time);
    wait_for_reply();
    return reply;
}

static Packet order(uint8_t code) { return exchange(code, (DiscTime){0}); }

static Packet ask(uint8_t report, uint8_t track) {
    // A report's number travels in the minute's place and its track in the second's.
    return exchange(kAskReport, (DiscTime){report, track, 0});
}

static uint8_t to_bcd(uint16_t number) {
    const Division tens = divide(number, 10);
    return tens.quotient << 4 | tens.remainder;
}

DiscTime time_of(uint16_t sector) {
    // Sector 1000 gives 1150 frames, which is 15 seconds and 25 frames, or 00:15:25.
    const Division seconds = divide(sector + kLeadInFrames, kFramesPerSecond);
    const Division minutes = divide(seconds.quotient, 60);
    return (DiscTime){to_bcd(minutes.quotient), to_bcd(minutes.remainder), to_bcd(seconds.remainder)};
}

void drive_init(void) { GATE.drive_control = kHostClock; }

bool drive_has_disc(void) { return ask(kReportPosition, 0).code != kNoDisc; }

bool drive_read_track_table(DiscTime* end) {
    const uint8_t first_track = ask(kReportTracks, 0).time.minute;
    *end = ask(kReportDiscEnd, 0).time;
    const Packet first = ask(kReportTrackStart, first_track);

    DiscTime expected = time_of(0);
    // Frames stop at 74, or 0x74 in BCD, so the top bit is free for this flag.
    expected.frame |= kDataTrack;
    return first.report == kReportTrackStart && first.extra == 1 && same_time(first.time, expected);
}

bool drive_seek(uint16_t sector) {
    Packet answer = exchange(kSeek, time_of(sector));
    while (answer.code == kSeeking) answer = ask(kReportPosition, 0);
    return answer.code == kReady && same_time(answer.time, time_of(sector));
}

// Does not wait for the reply; the next command posted does.
void drive_play(uint16_t sector) { post(kPlay, time_of(sector)); }

void drive_open_tray(void) {
    order(kStop);
    Packet answer = order(kOpenTray);
    while (answer.code == kTrayMoving) answer = order(kAskStatus);
}

// Waits for the reply only, not for the tray to stop moving as opening does.
void drive_close_tray(void) { order(kCloseTray); }
