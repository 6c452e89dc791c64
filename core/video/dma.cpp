/*
 * Runs DMA from the state of the VDP's registers and leaves its address after the last write.
 * DmaSlow charges the 68000, picks the source memory by address and hands it to dma_from_memory,
 * which copies one plain block where it can and otherwise goes word by word through
 * dma_from_words. Fills and copies share begin_inside_vram and then move single bytes.
 */
#include "core/video/dma.h"

#include <algorithm>

#include "core/bulk_work.h"
#include "core/cd/cd.h"
#include "core/clock.h"
#include "core/copy.h"
#include "core/dma_timing.h"
#include "core/log.h"

namespace {

constexpr uint32_t kWorkRamArea = 0xe00000;  // mirrored up to the end of the bus

// In 256ths of a cycle. The chunked loop knows no lines, and charges the rate of a blank one.
constexpr int kChunkedCostPerWord = 748;

video_state& vdp = Vexa.video;

void stall_68000(int words) {
    int cycles = words * kChunkedCostPerWord >> 8;
    if (Vexa.m.scanline >= 0) {
        Vexa.m.dmaWordsLeft += words;
        cycles = VexaDmaBusyCycles();
    }
    stall_main_cpu(cycles);
    count_bulk_work(2 * words);
}

// A fill or a copy leaves the 68000 running; it can watch the busy bit.
void begin_inside_vram(int length) {
    count_bulk_work(length);
    Vexa.m.dmaWordsLeft += length;
    if (Vexa.m.scanline >= 0) vdp.status |= kStatusDmaBusy;
    // The 2 extra bytes cover an odd start and a fill's additional byte: 4 steps of 1 from 0x101
    // reach 0x105, and the range noted is 0x100 to 0x105.
    note_vram_written(vdp.addr & ~1, static_cast<uint32_t>(length) * vdp.reg[kRegIncrement] + 2);
}

// In host order: this is the VDP's byte at offset ^ 1.
uint8_t& stored_byte(uint16_t offset) { return reinterpret_cast<uint8_t*>(Vexa.vram)[offset]; }

// Other increments, odd addresses and other targets need the word loop. So does a run that reaches
// the end of VRAM, where the loop's 16-bit address wraps to 0.
bool is_one_vram_block(int words) {
    return vdp.type == kAccessVramWrite && vdp.reg[kRegIncrement] == 2 && vdp.addr % 2 == 0 &&
           vdp.addr + 2 * words < kVramSize;
}

void log_bad_source(uint32_t source, const char* complaint) {
    CORE_LOG("DmaSlow[%i] %06x->%04x: %s\n", vdp.type, source, vdp.addr, complaint);
}

}  // namespace

// `offset` must lie below `size`. From 0xfffc in a memory of 0x10000 bytes, 2 words are available,
// and a longer transfer is cut to those.
void dma_from_memory(const void* memory, uint32_t size, uint32_t offset, int length) {
    const alias16* source = static_cast<const alias16*>(memory) + offset / 2;
    const int available = static_cast<int>((size - offset) / 2);
    if (available < length) {
        CORE_LOG("DmaSlow overflow\n");
        length = available;
    }

    if (is_one_vram_block(length)) {
        VexaCopy16(&Vexa.vram[vdp.addr / 2], source, length);
        note_vram_written(vdp.addr, 2 * length);
        vdp.addr += 2 * length;
        return;
    }
    const auto next_word = [&source]() -> uint16_t { return *source++; };
    if (!dma_from_words<OddAddress::kSwapsBytes>(next_word, vdp.addr, length, vdp.reg[kRegIncrement])) {
        CORE_LOG("DMA with bad type %i\n", vdp.type);
    }
}

void DmaSlow(int length) {
    // The registers count in words: 0x7f and 0x8000 give the byte address 0xff0000.
    const uint32_t source = (vdp.reg[kRegDmaSourceHigh] << 16 | vdp_register_pair(kRegDmaSourceLow)) * 2;
    stall_68000(length);

    if ((source & kWorkRamArea) == kWorkRamArea) {
        dma_from_memory(Vexa.ram, sizeof Vexa.ram, source % sizeof Vexa.ram, length);
    } else if (cd_attached()) {
        if (!VexaCdDmaToVdp(source, length)) log_bad_source(source, "FIXME: unsupported src");
    } else if (source < Vexa.romsize) {
        dma_from_memory(Vexa.rom, Vexa.romsize, source, length);
    } else {
        log_bad_source(source, "invalid src");
    }
}

// The low byte is stored once, then the high byte `length` times: 0x1234 with length 3 and
// increment 1 leaves 34 12 12 12. With an increment of 0 one high byte is enough, as the rest
// would land on the same place.
void dma_fill(uint16_t value, int length) {
    begin_inside_vram(length);
    const int increment = vdp.reg[kRegIncrement];

    uint16_t address = vdp.addr;
    stored_byte(address) = value & 0xff;
    for (int left = increment ? length : 1; left > 0; --left) {
        address += increment;
        stored_byte(address) = value >> 8;
    }
    vdp.addr = address + increment;
    vdp.reg[kRegDmaLengthLow] = 0;
    vdp.reg[kRegDmaLengthHigh] = 0;
}

// Only the destination moves by the increment; the source moves by 1 and stops at the end of VRAM.
// Bytes must go one by one in rising order, since an overlapping copy reads what it has just
// written.
void dma_copy(int length) {
    begin_inside_vram(length);
    const int increment = vdp.reg[kRegIncrement];
    const int first = vdp_register_pair(kRegDmaSourceLow);
    const int end = std::min(first + length, kVramSize);

    uint16_t address = vdp.addr;
    for (int source = first; source < end; ++source) {
        stored_byte(address) = stored_byte(source);
        address += increment;
    }
    vdp.addr = address;
}
