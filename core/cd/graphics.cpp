#include "core/cd/graphics.h"

#include <algorithm>
#include <array>

#include "core/cd/pixel_priority.h"
#include "core/cd/sub_cpu.h"
#include "core/cd/word_ram.h"
#include "core/words.h"

namespace {

// stamp_size, and its copy in job_mode
constexpr uint32_t kRepeatMap = 0x1;
constexpr uint32_t kLargeStamps = 0x2;
constexpr uint32_t kLargeMap = 0x4;
constexpr uint32_t kMapKind = kRepeatMap | kLargeStamps | kLargeMap;

constexpr uint32_t kMaxWidth = 0x1ff;
constexpr uint32_t kMaxHeight = 0xff;
constexpr uint32_t kBufferStartMask = 0xfff8;

struct Register {
    uint32_t gfx_state::*field;
    uint32_t mask;
};

constexpr Register kRegisters[] = {
    {&gfx_state::stamp_size, kMapKind}, {&gfx_state::stamp_map, 0xffe0},
    {&gfx_state::cell_size, 0x1f},      {&gfx_state::buffer_start, kBufferStartMask},
    {&gfx_state::buffer_offset, 0x3f},  {&gfx_state::h_dots, kMaxWidth},
    {&gfx_state::v_dots, kMaxHeight},   {&gfx_state::trace_base, 0xfffe},
};
constexpr uint32_t kTraceBaseRegister = kGateGraphicsEnd - 2;

// Image lines per scan line (16.16), by the image's width in cells.
constexpr auto VexaGfxLineRate = [] {
    std::array<uint32_t, 64> rate = {0x54000, 0x48000, 0x40000, 0x36000, 0x2e000, 0x28000, 0x24000,
                                     0x22000, 0x21000, 0x20000, 0x1e000, 0x1b800, 0x19800, 0x17a00,
                                     0x15c00, 0x13e00, 0x12000, 0x11800, 0x11000, 0x10800, 0x10000};
    for (size_t cells = 21; cells < rate.size(); ++cells) {
        rate[cells] = rate[cells - 1] - (cells <= 32 ? 0x800 : 0x100);
    }
    return rate;
}();
static_assert(VexaGfxLineRate[32] == 0xa000 && VexaGfxLineRate[63] == 0x8100);

constexpr uint32_t kAddressUnit = 4;  // the base registers count longs
constexpr uint32_t kCellSide = 8;
constexpr uint32_t kCellBytes = 32;
constexpr uint32_t kCellRowBytes = 4;
constexpr int kFractionBits = 11;

// A map entry
constexpr uint32_t kStampNumber = 0x7ff;
constexpr uint32_t kQuarterTurn = 0x2000;
constexpr int kOrientationShift = 13;
constexpr uint32_t kStampUnit = 128;  // bytes from one stamp number to the next

constexpr uint32_t map_bytes(uint32_t mode) {
    const uint32_t stamps_a_side = (mode & kLargeMap ? 4096 : 256) / (mode & kLargeStamps ? 32 : 16);
    return 2 * stamps_a_side * stamps_a_side;
}

// A map lies at a multiple of its size, and so never leaves word RAM.
constexpr uint32_t aligned_map_address(uint32_t address, uint32_t mode) {
    return address & (kWordRamSize - map_bytes(mode));
}

// The picture that a job reads. Positions have kFractionBits.
template <uint32_t Mode>
class StampMap {
public:
    explicit StampMap(const gfx_state& gfx)
        : ram_(mcd().word_ram2M),
          map_start_(aligned_map_address(gfx.map_addr, Mode)),
          entries_(ram_ + map_start_ / 2),
          outside_(gfx.job_mode & kRepeatMap ? 0 : kBeyondMap) {}

    // Marks `reads_row` when the pixel comes from the cell row that starts at byte `row`.
    uint32_t pixel(uint32_t x, uint32_t y, uint32_t row, bool& reads_row) const {
        if ((x | y) & outside_) return 0;
        x >>= kFractionBits;
        y >>= kFractionBits;
        const uint32_t entry = entries_[y / kSide % kStampsASide * kStampsASide + x / kSide % kStampsASide];
        if (!(entry & kStampNumber)) return 0;

        const uint32_t upright = entry & kQuarterTurn ? texel_index(y, x) : texel_index(x, y);
        const uint32_t texel = upright ^ kMirrors[entry >> kOrientationShift];
        const uint32_t address = ((entry & kStampNumber) * kStampUnit + texel / 2) % kWordRamSize;
        reads_row |= address - row < kCellRowBytes;
        const uint8_t pair = bus_byte(ram_, address);
        return texel & 1 ? pair & 0xf : pair >> 4;
    }

    // Whether the cell row at `address` holds entries of the map.
    bool holds(uint32_t address) const { return address - map_start_ < map_bytes(Mode); }

private:
    static constexpr uint32_t kSide = Mode & kLargeStamps ? 32 : 16;
    static constexpr uint32_t kStampsASide = (Mode & kLargeMap ? 4096 : 256) / kSide;
    static constexpr uint32_t kBeyondMap = Mode & kLargeMap ? 0x800000 : 0xf80000;

    // A stamp's cells run down each column first.
    static constexpr uint32_t texel_index(uint32_t x, uint32_t y) {
        return x % kSide / kCellSide * kSide * kCellSide + y % kSide * kCellSide + x % kCellSide;
    }

    // What is left of each orientation once a quarter turn has exchanged x and y.
    static constexpr uint16_t kFlipX = texel_index(kSide - 1, 0);
    static constexpr uint16_t kFlipY = texel_index(0, kSide - 1);
    static constexpr uint16_t kFlipBoth = kFlipX | kFlipY;
    static constexpr uint16_t kMirrors[8] = {0, kFlipX, kFlipBoth, kFlipY, kFlipX, kFlipBoth, kFlipY, 0};

    uint16_t* ram_;
    uint32_t map_start_;
    const uint16_t* entries_;
    uint32_t outside_;
};

// A point that steps across the map. Positions have kFractionBits.
struct Walk {
    uint32_t x, y;
    int32_t step_x, step_y;

    void step() {
        x += step_x;
        y += step_y;
    }
};

uint32_t next_trace_word(gfx_state& gfx) {
    const uint16_t word = mcd().word_ram2M[gfx.trace_addr % kWordRamSize / 2];
    gfx.trace_addr += 2;
    return word;
}

// The leftmost of the row's eight pixels is the top nibble of `pixels`.
void blend_cell_row(uint32_t address, uint32_t pixels, uint32_t written, uint32_t mode) {
    uint16_t* row = mcd().word_ram2M + address / 2;
    const uint32_t blended = blend_pixels(uint32_t{row[0]} << 16 | row[1], pixels, written, mode);
    row[0] = blended >> 16;
    row[1] = blended;
}

constexpr uint32_t nibble_shift(uint32_t column) { return 4 * (kCellSide - 1 - column); }

// The chip writes each pixel before it fetches the next, so a job may draw over the stamps or the map
// it is reading. Few do, and only they come here. Returns where the walk has got to.
template <uint32_t Mode>
[[gnu::noinline, gnu::cold]] Walk draw_pixel_by_pixel(const StampMap<Mode>& map, Walk walk, uint32_t address,
                                                      uint32_t column, uint32_t count, uint32_t mode) {
    bool reads_row = false;
    for (const uint32_t end = column + count; column < end; ++column, walk.step()) {
        const uint32_t shift = nibble_shift(column);
        blend_cell_row(address, map.pixel(walk.x, walk.y, address, reads_row) << shift, 0xfU << shift, mode);
    }
    return walk;
}

// Pixels fetched together and written at once give the same picture unless one of them comes from the
// cell row that the earlier ones change.
template <uint32_t Mode>
Walk draw_cell_row(const StampMap<Mode>& map, Walk walk, uint32_t address, uint32_t column, uint32_t count,
                   uint32_t mode) {
    if (!map.holds(address)) {
        Walk at = walk;
        bool reads_row = false;
        uint32_t pixels = 0;
        for (uint32_t i = 0; i < count; ++i, at.step()) {
            pixels = pixels << 4 | map.pixel(at.x, at.y, address, reads_row);
        }
        if (!reads_row) {
            const uint32_t shift = nibble_shift(column + count - 1);
            blend_cell_row(address, pixels << shift, ~0U >> 4 * (kCellSide - count) << shift, mode);
            return at;
        }
    }
    return draw_pixel_by_pixel(map, walk, address, column, count, mode);
}

template <uint32_t Mode>
void draw_line(gfx_state& gfx) {
    constexpr int kStartShift = kFractionBits - 3;  // a trace starts on an eighth of a pixel
    Walk walk;
    walk.x = next_trace_word(gfx) << kStartShift;
    walk.y = next_trace_word(gfx) << kStartShift;
    walk.step_x = static_cast<int16_t>(next_trace_word(gfx));
    walk.step_y = static_cast<int16_t>(next_trace_word(gfx));

    const StampMap<Mode> map(gfx);
    uint32_t address = ((gfx.buffer_start & kBufferStartMask) + gfx.line_y) * kCellRowBytes;
    uint32_t column = gfx.buffer_offset % kCellSide;
    for (uint32_t left = gfx.h_dots & kMaxWidth; left > 0; column = 0) {
        const uint32_t count = std::min(left, kCellSide - column);
        walk = draw_cell_row(map, walk, address % kWordRamSize, column, count, gfx.job_mode);
        address += (gfx.cell_size + 1) * kCellBytes;
        left -= count;
    }
    ++gfx.line_y;
}

void draw_lines(gfx_state& gfx, uint32_t count) {
    static constexpr void (*kPainters[])(gfx_state&) = {
        draw_line<0>, draw_line<kLargeStamps>, draw_line<kLargeMap>, draw_line<kLargeStamps | kLargeMap>};
    const auto draw = kPainters[(gfx.job_mode & kMapKind) >> 1];
    for (; count > 0; --count) draw(gfx);
}

void start_job(gfx_state& gfx) {
    gfx.line_rate = VexaGfxLineRate[(gfx.h_dots & kMaxWidth) / kCellSide];
    gfx.line_acc = gfx.line_rate;
    gfx.job_mode = (memory_mode() & kModePriority) | (gfx.stamp_size & kMapKind);
    gfx.stamp_size |= kGraphicsBusy;
    gfx.line_y = gfx.buffer_offset / kCellSide % kCellSide;
    gfx.trace_addr = gfx.trace_base * kAddressUnit;
    // The largest map is half of word RAM, always the second.
    const bool largest = map_bytes(gfx.job_mode) == kWordRamSize / 2;
    gfx.map_addr =
        largest ? kWordRamSize / 2 : aligned_map_address(gfx.stamp_map * kAddressUnit, gfx.job_mode);
    VexaGfxStep();
}

const Register* find_register(uint32_t offset) {
    if (offset < kGateGraphics || offset >= kGateGraphicsEnd || offset & 1) return nullptr;
    return &kRegisters[(offset - kGateGraphics) / 2];
}

}  // namespace

void VexaGfxReset() { mcd().rot_comp = {}; }

uint32_t VexaGfxRead(uint32_t offset) {
    const Register* reg = find_register(offset);
    return reg && offset != kTraceBaseRegister ? mcd().rot_comp.*reg->field & 0xffff : 0;
}

void VexaGfxWrite(uint32_t offset, uint32_t value) {
    const Register* reg = find_register(offset);
    if (!reg) return;
    gfx_state& gfx = mcd().rot_comp;
    gfx.*reg->field = value & reg->mask;
    if (offset == kTraceBaseRegister && !word_ram_split()) start_job(gfx);
}

void VexaGfxStep() {
    gfx_state& gfx = mcd().rot_comp;
    gfx.v_dots &= kMaxHeight;
    if (gfx.v_dots > 0) {
        const uint32_t lines = std::min(gfx.line_acc >> 16, gfx.v_dots);
        gfx.line_acc = (gfx.line_acc & 0xffff) + gfx.line_rate;
        if (VexaOptions & kOptionCdGraphics) draw_lines(gfx, lines);
        gfx.v_dots -= lines;
    }
    if (gfx.v_dots == 0) {
        gfx.stamp_size &= ~kGraphicsBusy;
        request_sub_irq(kIrqGraphics);
    }
}
