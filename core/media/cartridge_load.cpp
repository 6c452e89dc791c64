// Reads an image file into the form that the 68000's bus expects.
#include <algorithm>
#include <cstring>

#include "core/cd/mcd_state.h"
#include "core/console_bus.h"
#include "core/log.h"
#include "core/machine.h"
#include "core/media/cartridge.h"
#include "core/media/media.h"
#include "core/owners.h"
#include "core/words.h"

namespace {

// An interleaved file is a header, then blocks that each hold their odd bytes before their even ones.
constexpr uint32_t kInterleavedHeader = 512;
constexpr uint32_t kInterleavedBlock = 0x4000;

constexpr uint32_t kBufferStep = 0x80000;
constexpr uint32_t kProgressPiece = 0x40000;

// The size of the Sega CD's record on the handheld; a larger file is no BIOS on any host.
constexpr uint32_t kLargestBiosFile = 0x123308;

constexpr uint32_t round_up(uint32_t size, uint32_t step) { return (size + step - 1) / step * step; }

struct Layout {
    uint32_t header;  // bytes of the file that come before the image
    uint32_t size;    // of the image

    uint32_t end() const { return header + size; }
};

Layout layout_of(uint32_t file_size) {
    const uint32_t padded = round_up(file_size, sizeof(uint32_t));
    const uint32_t header = padded % kInterleavedBlock == kInterleavedHeader ? kInterleavedHeader : 0;
    const uint32_t size = padded - header;
    return {header, cd_attached() ? std::min<uint32_t>(size, kBiosSize) : size};
}

// The extra bank holds the trap after the image, and an interleaved file's header while it is read.
size_t buffer_size(const Layout& layout) {
    return cd_attached() ? sizeof(mcd_state) : round_up(layout.size, kBufferStep) + kBankSize;
}

HeapArray<uint8_t> allocate_buffer(size_t size, const Layout& layout) {
    HeapArray<uint8_t> buffer = allocate_zeroed<uint8_t>(size);
    if (!buffer) CORE_LOG("out of memory (wanted %i)\n", static_cast<int>(layout.end()));
    return buffer;
}

bool read_image(media_handle* media, uint8_t* buffer, const Layout& layout) {
    const uint32_t wanted = std::min(media->size, layout.end());
    const uint32_t piece = VexaCartProgressHook ? kProgressPiece : wanted;
    uint32_t total = 0;
    int count = 0;
    do {
        count = VexaMediaRead(buffer + total, std::min(wanted - total, piece), media);
        total += std::max(count, 0);
        if (VexaCartProgressHook)
            VexaCartProgressHook(static_cast<int>(uint64_t{total} * 100 / layout.end()));
        // A zip member that ends early starts again from its beginning, even after a full piece.
        if (total < wanted && VexaMediaSeek(media, 0, SEEK_CUR) != static_cast<int>(total)) return false;
    } while (count > 0);
    return total == wanted;
}

// Odd bytes are the low halves of the 68000's words, so the result is in host order.
bool deinterleave(uint8_t* buffer, const Layout& layout) {
    constexpr uint32_t kWords = kInterleavedBlock / 2;
    const HeapArray<uint8_t> block = allocate_buffer(kInterleavedBlock, layout);
    if (!block) return false;

    for (uint32_t start = 0; start < layout.size; start += kInterleavedBlock) {
        std::memcpy(block.get(), buffer + layout.header + start, kInterleavedBlock);
        for (uint32_t i = 0; i < kWords; ++i)
            bus_word(buffer, start + 2 * i) = block[kWords + i] << 8 | block[i];
    }
    std::memset(buffer + layout.size, 0, layout.header);
    return true;
}

void swap_to_host_order(uint8_t* buffer, uint32_t size) {
    for (uint32_t offset = 0; offset < size; offset += 2) {
        bus_word(buffer, offset) = swap_bytes(bus_word(buffer, offset));
    }
}

bool is_cd_bios(const uint8_t* file, const Layout& layout) {
    const auto says_boot = [file](uint32_t offset) { return std::memcmp(file + offset, "BOOT", 4) == 0; };
    return layout.end() == kBiosSize && (says_boot(0x124) || says_boot(0x128));
}

// Null on failure.
HeapArray<uint8_t> move_into_cd_record(HeapArray<uint8_t> bios, const Layout& layout) {
    HeapArray<uint8_t> record = allocate_buffer(sizeof(mcd_state), layout);
    if (record) std::memcpy(record.get(), bios.get(), kBiosSize);
    return record;
}

}  // namespace

int VexaCartLoad(media_handle* media, uint8_t** rom, unsigned* size) {
    if (!media || media->size == 0 || media->size > (cd_attached() ? kLargestBiosFile : INT32_MAX)) return 1;

    const Layout layout = layout_of(media->size);
    HeapArray<uint8_t> buffer = allocate_buffer(buffer_size(layout), layout);
    if (!buffer) return 1;
    if (!read_image(media, buffer.get(), layout)) {
        CORE_LOG("read failed\n");
        return 1;
    }

    if (!cd_attached() && is_cd_bios(buffer.get(), layout)) {
        buffer = move_into_cd_record(std::move(buffer), layout);
        if (!buffer) return 1;
        VexaHardware |= kHardwareCd;
    }
    if (layout.header == 0) {
        swap_to_host_order(buffer.get(), layout.size);
    } else if (!deinterleave(buffer.get(), layout)) {
        return 1;
    }

    if (rom) *rom = buffer.release();
    if (size) *size = layout.size;
    return 0;
}
