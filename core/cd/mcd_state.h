// Everything the Sega CD adds to the console, in one record. All members but the BIOS and the track
// table are stored in savestates as they lie in memory, so no value in them can be trusted as an index.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.h"

constexpr uint32_t kBiosSize = 0x20000;
constexpr uint32_t kPrgRamSize = 0x80000;
constexpr uint32_t kWordRamSize = 0x40000;
constexpr uint32_t kWordRamBankSize = 0x20000;
constexpr uint32_t kPcmRamSize = 0x10000;
constexpr uint32_t kBackupRamSize = 0x2000;

// The RAM cartridge exists while VexaSaveRam has a buffer. The buffer is laid out like the save file:
// room for a copy of the backup RAM, then the cartridge. It lasts until the next hard reset.
constexpr uint32_t kRamCartridgeSize = 0x10000;
constexpr uint32_t kRamCartridgeBufferSize = kBackupRamSize + kRamCartridgeSize;

constexpr int kSectorSize = 2048;
constexpr int kRawSectorSize = 2352;  // with sync, header and error correction

struct cd_misc_state {
    uint16_t hint_vector;   // carries the writable word of the BIOS through a savestate
    uint8_t s68k_ctl;       // kSub...
    uint8_t s68k_pend_irq;  // bit n: level n is pending
    uint32_t state_flags;   // k...Pending
    uint32_t cdd_tick_acc;
    uint16_t audio_pos;   // in 1/1024 of the track
    uint8_t audio_track;  // index into the track table
    uint8_t reserved0f;
    int32_t timer_count;  // 16.16
    uint32_t stopwatch;   // 16.16
    uint8_t ramcart_we;
    uint8_t reserved19[39];
};
static_assert(sizeof(cd_misc_state) == 64);
static_assert(offsetof(cd_misc_state, audio_pos) == 0x0c);
static_assert(offsetof(cd_misc_state, ramcart_we) == 0x18);

constexpr uint8_t kSubReleased = 0x1;  // out of reset
constexpr uint8_t kSubBusRequested = 0x2;

constexpr uint32_t kSubResetPending = 0x1;  // the next release resets the sub CPU
constexpr uint32_t kHandOverPending = 0x2;  // word RAM goes to the sub CPU at the end of the line

struct pcm_channel {
    uint8_t env;
    uint8_t pan;    // left volume in the low nibble, right in the high
    uint16_t step;  // 5.11
    uint16_t loop_start;
    uint8_t start;  // in units of 256 bytes
    uint8_t spare7;
    uint32_t addr;  // 16.11
    uint8_t spare12[4];
};
static_assert(sizeof(pcm_channel) == 16);
static_assert(offsetof(pcm_channel, addr) == 8);

constexpr int kPcmChannels = 8;

struct pcm_state {
    uint8_t control;
    uint8_t channel_on;
    uint8_t channel;
    uint8_t bank;
    uint8_t spare[4];
    pcm_channel ch[kPcmChannels];
};
static_assert(sizeof(pcm_state) == 136);

// A time on the disc, at 75 frames a second.
struct cd_position {
    uint8_t minute;
    uint8_t second;
    uint8_t frame;
};

enum class TrackKind : int8_t { kEmpty, kIso, kRaw, kAudioFile };

struct cd_track {
    cd_position start;
    TrackKind kind;
    void* handle;    // a media_handle for the data track, a FILE for the others
    int32_t length;  // in sectors
    int16_t rate;    // of an audio file, in kilobytes a second
};

constexpr int kTrackTableSize = 100;

// Entry 0 is the data track; entry `count` holds only a position, that of the lead-out.
struct cd_track_table {
    cd_track tracks[kTrackTableSize];
    int32_t count;
};

// The three time fields hold two decimal digits each, one in each byte.
struct cdd_reply {
    uint16_t status;  // the drive's state in the high byte, the kind of report in the low
    uint16_t minute;
    uint16_t second;
    uint16_t frame;
    uint8_t ext;
    uint8_t spare[3];
};
static_assert(sizeof(cdd_reply) == 12);

struct cdc_state {
    uint8_t buffer[0x10000 + kRawSectorSize];
    uint32_t cmd_in;
    uint32_t host_status;
    int32_t byte_count;
    uint32_t read_addr;
    uint8_t header[4];  // minute, second and frame in BCD, then the mode
    uint32_t block_ptr;
    uint32_t write_addr;
    uint8_t dec_status[4];
    uint32_t sub_out;
    uint32_t host_control;
    uint8_t ctrl[3];
    uint8_t spare;
    uint32_t read_flags;  // bit n: register n was read since the last decoded sector
};
static_assert(sizeof(cdc_state) == 67936);
static_assert(offsetof(cdc_state, cmd_in) == 67888);

struct drive_state {
    int32_t status;  // kDrive..., in drive.h
    uint32_t flags;
    int32_t lba;
    int32_t track;       // from 1; 100 in the lead-out
    int32_t seek_delay;  // in ticks
    int8_t reply_pending;
    uint8_t spare[27];
};
static_assert(sizeof(drive_state) == 48);

constexpr uint32_t kDriveReading = 0x1;    // each tick delivers a sector
constexpr uint32_t kTransferActive = 0x8;  // the controller is emptying its buffer

struct gfx_state {
    // The registers.
    uint32_t stamp_size;
    uint32_t stamp_map;
    uint32_t cell_size;
    uint32_t buffer_start;
    uint32_t buffer_offset;
    uint32_t h_dots;
    uint32_t v_dots;
    uint32_t trace_base;

    // The running job.
    uint32_t map_addr;
    uint32_t trace_addr;
    uint32_t job_mode;
    uint32_t line_acc;   // image lines owed, 16.16
    uint32_t line_rate;  // image lines per scan line, 16.16
    uint32_t line_y;
    uint8_t spare[40];
};
static_assert(sizeof(gfx_state) == 96);

struct mcd_state {
    uint16_t bios[kBiosSize / 2];
    uint16_t prg_ram[kPrgRamSize / 2];
    union {
        uint16_t word_ram2M[kWordRamSize / 2];
        // In 1M mode the two banks are its last two thirds, which lets the layouts be converted in place.
        uint16_t word_ram[3 * kWordRamBankSize / 2];
    };
    uint8_t pcm_ram[kPcmRamSize];
    uint8_t s68k_regs[0x200];  // named in gate_registers.h
    uint8_t bram[kBackupRamSize];
    cd_misc_state m;
    pcm_state pcm;
    cd_track_table toc;
    cdd_reply cdd;
    cdc_state cdc;
    drive_state scd;
    gfx_state rot_comp;
};
static_assert(sizeof(void*) != 4 || sizeof(mcd_state) == 0x123308);

// Only while the Sega CD is attached and its BIOS is inserted.
inline mcd_state& mcd() { return *reinterpret_cast<mcd_state*>(Vexa.rom); }
