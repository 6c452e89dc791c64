/*
 * Keeps the memory mode, one register that both CPUs see and change through masks of their own,
 * and converts word RAM when the mode changes. In 2M mode the memory is one image; in 1M mode its
 * even and odd words form two banks, one for each CPU. The sub CPU's writes take effect at once
 * through enter_1M() or enter_2M(), while the main CPU's hand-over in 2M mode waits for
 * complete_hand_over(). The dot functions reach the sub CPU's bank as 4-bit pixels.
 */
#include "core/cd/word_ram.h"

#include "core/bulk_work.h"
#include "core/cd/pixel_priority.h"
#include "core/cd/poll_detector.h"
#include "core/cpu/m68k/m68k.h"
#include "core/words.h"

namespace {

constexpr int kBankWords = kWordRamBankSize / 2;

constexpr uint8_t kSubVisibleBits = kModeRet | kModeDmna | kMode1M | kModePriority;
constexpr uint8_t kMainVisibleBits = kModeRet | kModeDmna | kMode1M | kModePrgBank;
constexpr uint8_t kMainWritableBits = kModeDmna | kModePrgBank;
constexpr uint8_t kSubWritableBits = kModeRet | kMode1M | kModePriority;

uint8_t handed_to_sub(uint8_t mode) { return (mode & ~kModeRet) | kModeDmna; }

uint8_t enter_1M(uint8_t mode, uint8_t old) {
    // A swap of the banks, or the change to 1M, settles the main CPU's request, so DMNA is
    // cleared. Otherwise a request stays pending.
    if ((mode ^ old) & (kMode1M | kModeRet)) {
        mode &= ~kModeDmna;
        VexaCdWordRamMap(mode);
    }
    if (!(old & kMode1M)) VexaCdWordRam2MTo1M(mcd().word_ram);
    return mode;
}

uint8_t enter_2M(uint8_t mode, uint8_t old) {
    if (old & kMode1M) {
        // With RET written as 0, the old RET decides: if it was 1 the sub CPU gets the whole
        // memory, if it was 0 the main CPU does.
        if (!(mode & kModeRet)) mode = old & kModeRet ? handed_to_sub(mode) : mode | kModeRet;
        VexaCdWordRam1MTo2M(mcd().word_ram);
        VexaCdWordRamMap(mode);
    } else {
        mode |= old & kModeRet;  // the sub CPU cannot take word RAM back
    }
    return mode & kModeRet ? mode & ~kModeDmna : mode;
}

void map_fetch(m68k_core_state& cpu, uint32_t address, uint32_t size, const void* memory) {
    M68kMapFetch(cpu, address >> 16, size >> 16, memory);
}

// The bitmap is 64 longs wide. The view cuts it into bands of `1 << height_bits` lines and runs down each
// column of a band before it starts on the next.
uint32_t band_index(uint32_t index, uint32_t first_line, int height_bits) {
    constexpr uint32_t kLongsPerLine = 64;
    const uint32_t line = first_line + index % (1 << height_bits);
    return line * kLongsPerLine + (index >> height_bits) % kLongsPerLine;
}

// One address stands for one dot and a byte holds two, the even address in the high half.
uint8_t& dot_pair(uint32_t address) { return bus_byte(sub_word_ram_bank(), address / 2 % kWordRamBankSize); }

int dot_shift(uint32_t address) { return address & 1 ? 0 : 4; }

}  // namespace

uint8_t main_read_memory_mode() {
    const uint8_t mode = memory_mode() & kMainVisibleBits;
    // The main CPU sees its hand-over as done while it is still pending.
    return mcd().m.state_flags & kHandOverPending ? handed_to_sub(mode) : mode;
}

void main_write_memory_mode(uint8_t value) {
    const uint8_t old = memory_mode();
    if (old & kMode1M) {
        value ^= kModeDmna;  // here it is a 0 that asks for the swap
    } else if (value & ~old & kModeDmna) {
        mcd().m.state_flags |= kHandOverPending;
        value &= ~kModeDmna;
    }
    // The old DMNA is kept by the OR, so the main CPU can set it but not clear it.
    memory_mode() = (value & kMainWritableBits) | (old & kSubVisibleBits);
    wake_sub_cpu_parked_on(kGateMemoryMode);
}

uint8_t sub_read_memory_mode() { return memory_mode() & kSubVisibleBits; }

void sub_write_memory_mode(uint8_t value) {
    const uint8_t old = memory_mode();
    const uint8_t mode = (value & kSubWritableBits) | (old & kMainWritableBits);
    memory_mode() = mode & kMode1M ? enter_1M(mode, old) : enter_2M(mode, old);
    if ((mode ^ old) & kMode1M) count_bulk_work(kWordRamSize);
}

void complete_hand_over() {
    mcd().m.state_flags &= ~kHandOverPending;
    // A hand-over means nothing between split banks, so the request is just dropped.
    if (word_ram_split()) return;
    memory_mode() = handed_to_sub(memory_mode());
    wake_sub_cpu_reading(kGateMemoryMode);
}

void VexaCdWordRamMap(uint8_t mode) {
    if (mode & kMode1M) {
        map_fetch(VexaCpu, kMainWordRam, kWordRamBankSize, word_ram_bank(mode & kModeRet));
        map_fetch(VexaSubCpu, kSubWordRamBank, kWordRamBankSize, word_ram_bank(~mode & kModeRet));
    } else {
        map_fetch(VexaCpu, kMainWordRam, kWordRamSize, mcd().word_ram2M);
    }
}

// Bank 0 lies over the image's second half: going down never overwrites a word that is still to be read.
void VexaCdWordRam2MTo1M(uint16_t* word_ram) {
    for (int i = kBankWords - 1; i >= 0; --i) {
        // Both words are read before either is written: in the first round the even one lands
        // where the odd one was.
        const uint16_t even = word_ram[2 * i];
        const uint16_t odd = word_ram[2 * i + 1];
        word_ram[kBankWords + i] = even;
        word_ram[2 * kBankWords + i] = odd;
    }
}

void VexaCdWordRam1MTo2M(uint16_t* word_ram) {
    // Going up, the word written at 2 * i + 1 never lies beyond kBankWords + i, which has just
    // been read.
    for (int i = 0; i < kBankWords; ++i) {
        const uint16_t even = word_ram[kBankWords + i];
        const uint16_t odd = word_ram[2 * kBankWords + i];
        word_ram[2 * i] = even;
        word_ram[2 * i + 1] = odd;
    }
}

// Bands of 256, 128, 64, 32 and 32 lines make up the 512 lines of the bitmap.
uint32_t VexaCdCellArrangeIndex(uint32_t index) {
    if (index < 0x4000) return band_index(index, 0, 8);
    if (index < 0x6000) return band_index(index, 256, 7);
    if (index < 0x7000) return band_index(index, 384, 6);
    return band_index(index, index < 0x7800 ? 448 : 480, 5);
}

uint32_t read_dot(uint32_t address) { return dot_pair(address) >> dot_shift(address) & 0xf; }

uint32_t read_dot_pair(uint32_t address) {
    const uint8_t pair = dot_pair(address);
    // A pair 0xAB becomes 0x0A0B, one dot to each byte; VexaCdDotWrite() packs it the other way.
    return (pair & 0xf0) << 4 | (pair & 0x0f);
}

void write_dot(uint32_t address, uint32_t value, uint8_t mode) {
    uint8_t& pair = dot_pair(address);
    const int shift = dot_shift(address);
    pair = blend_pixels(pair, (value & 0xf) << shift, 0xf << shift, mode);
}

void VexaCdDotWrite(uint32_t address, uint32_t value, uint8_t mode) {
    uint8_t& pair = dot_pair(address);
    pair = blend_pixels(pair, (value >> 4 & 0xf0) | (value & 0x0f), 0xff, mode);
}
