// The Sega CD's memories as sources of the VDP's DMA.
#include "core/cd/main_bus.h"
#include "core/video/dma.h"

namespace {

void VexaCdWordRamDma(uint32_t source, uint16_t address, int length, int increment) {
    uint16_t* bank = main_word_ram_bank();
    const auto next_word = [bank, &source]() -> uint16_t {
        const uint32_t offset = cell_view_offset(source);
        source += 2;
        return bus_word(bank, offset);
    };
    dma_from_words<OddAddress::kRoundsDown>(next_word, address, length, increment);
}

void dma_from_word_ram(uint32_t source, int length) {
    if (!word_ram_split()) {
        dma_from_memory(mcd().word_ram2M, kWordRamSize, source % kWordRamSize, length);
    } else if (source < kMainCellView) {
        dma_from_memory(main_word_ram_bank(), kWordRamBankSize, source % kWordRamBankSize, length);
    } else {
        VexaCdWordRamDma(source, Vexa.video.addr, length, Vexa.video.reg[kRegIncrement]);
    }
}

}  // namespace

bool VexaCdDmaToVdp(uint32_t source, int length) {
    if (source < kBiosSize) {
        dma_from_memory(mcd().bios, kBiosSize, source, length);
    } else if (source - kPrgWindow < kPrgWindowSize) {
        dma_from_memory(prg_window_bank(), kPrgWindowSize, source - kPrgWindow, length);
    } else if (source - kMainWordRam < kWordRamSize) {
        // Word RAM answers the VDP a word late, so programs ask for the word after the one they want.
        dma_from_word_ram(source - 2, length);
    } else {
        return false;
    }
    return true;
}
