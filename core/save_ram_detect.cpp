// Works out a cartridge's save memory from its header and from what is known of its title.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/bus.h"
#include "core/console_bus.h"
#include "core/media/cartridge.h"
#include "core/save_ram.h"

namespace {

constexpr uint32_t kHeaderChecksum = 0x18e;
constexpr uint32_t kHeaderSaveTag = 0x1b0;
constexpr uint32_t kHeaderSaveKind = 0x1b3;
constexpr uint32_t kHeaderSaveStart = 0x1b4;
constexpr uint32_t kHeaderSaveEnd = 0x1b8;
constexpr uint32_t kHeaderRegion = 0x1f0;
constexpr uint8_t kSaveKindEeprom = 0x40;

struct Window {
    uint32_t start;
    uint32_t end;

    uint32_t size() const { return end + 1 - start; }
    Window on_bus() const { return {start & kByteAddressMask, end & kByteAddressMask}; }
};

constexpr Window kDefaultWindow{0x200000, 0x203fff};
constexpr Window kKeepWindow{};

// How an EEPROM is wired; see save_ram_desc.
struct Board {
    uint8_t type = kEepromAddressOnly;
    uint8_t line_select = kSclAtOddAddress | kSdaAtOddAddress;
    uint8_t scl_bit = 1;
    uint8_t sda_in_bit = 0;
    uint8_t sda_out_bit = 0;
    Window window = kKeepWindow;
};

constexpr Board kSplitLines8K{.type = kEepromTwoAddressBytes, .line_select = kSdaAtOddAddress, .scl_bit = 0};
constexpr Board kSplitLines2K{.type = kEepromOneAddressByte, .line_select = kSdaAtOddAddress, .scl_bit = 0};
constexpr Board kAnswerInBit1{.type = kEepromOneAddressByte, .line_select = 0, .sda_out_bit = 1};
constexpr Board kLinesInTopBits{
    .line_select = 0, .scl_bit = 6, .sda_in_bit = 7, .sda_out_bit = 7, .window = {0x200000, 0x200000}};
constexpr Board kHighWindow{
    .type = kEepromOneAddressByte, .line_select = 0, .sda_out_bit = 7, .window = {0x300000, 0x380001}};

// The first title that begins the header's name counts, so a longer one stands before its own beginning.
constexpr struct {
    const char* title;
    const Board& board;
} kKnownTitles[] = {
    {"COLLEGE SLAM", kSplitLines8K},
    {"BORIL KETTAN BIGHURT BASEBAL", kSplitLines8K},
    {"NBA JAM TOURNAMENT EDITION", kSplitLines2K},
    {"NFL QUARTERBACK CLUB", kSplitLines2K},
    {"NBA JAM", kAnswerInBit1},
    {"NHLPA HOCKEY '93", kLinesInTopBits},
    {"NHLPA Hockey '93", kLinesInTopBits},
    {"RINGS OF POWER", kLinesInTopBits},
    {"MICRO MACHINES II", kHighWindow},
};

// Games with the high window whose header carries no name.
constexpr uint16_t kNamelessChecksums[] = {0x165e, 0x168b, 0xcee0, 0x2c41};

bool title_begins(const char* text) { return VexaRomTitleCompare(text) == 0; }

bool header_holds(uint32_t address, std::string_view text) {
    for (const uint8_t character : text) {
        if (VexaBusRead8(address++) != character) return false;
    }
    return true;
}

Board board_of_cartridge() {
    for (const auto& known : kKnownTitles) {
        if (title_begins(known.title)) return known.board;
    }
    const bool listed = std::ranges::count(kNamelessChecksums, VexaBusRead16(kHeaderChecksum)) != 0;
    return listed && title_begins("        ") ? kHighWindow : Board{};
}

struct SaveMemory {
    Window window;
    uint32_t size;
    uint8_t control;  // for machine_misc::sramReg
};

SaveMemory memory_in_header() {
    if (!header_holds(kHeaderSaveTag, "RA")) return {kDefaultWindow, kDefaultWindow.size(), 0};

    const uint32_t start = VexaBusRead32(kHeaderSaveStart);
    const uint32_t end = VexaBusRead32(kHeaderSaveEnd);
    if (VexaBusRead8(kHeaderSaveKind) & kSaveKindEeprom) {
        return {Window{start & ~1u, end}.on_bus(), kEepromSize, kSramDetected | kSramEeprom};
    }
    const Window stated{start & ~0xffu, end | 1};
    Window window = stated.on_bus();
    if (static_cast<int32_t>(stated.size()) <= 0 || window.end < window.start) window = kDefaultWindow;
    return {window, window.size(), kSramDetected};
}

// Spelt out, the name would be read as the list E, U: Europe and the USA.
void shorten_european_region() {
    if (!header_holds(kHeaderRegion, "EUROPE")) return;
    for (uint32_t i = 1; i < 4; ++i) bus_byte(Vexa.rom, kHeaderRegion + i) = ' ';
}

}  // namespace

void VexaSaveRamDetect() {
    Vexa.m.sramReg = 0;  // so that the header is read from the ROM, wherever the last window lay
    SaveMemory memory = memory_in_header();
    const Board board = board_of_cartridge();
    shorten_european_region();
    if (board.window.start != kKeepWindow.start) {
        memory.window = board.window;
        memory.control = kSramDetected | kSramEeprom;
    }

    Vexa.m.sramReg = memory.control;
    VexaSaveRam.start = memory.window.start;
    VexaSaveRam.end = memory.window.end;
    VexaSaveRam.changed = 0;
    VexaSaveRam.eepromType = board.type;
    VexaSaveRam.lineSelect = board.line_select;
    VexaSaveRam.sclBit = board.scl_bit;
    VexaSaveRam.sdaInBit = board.sda_in_bit;
    VexaSaveRam.sdaOutBit = board.sda_out_bit;

    // The title or a savestate can turn any window into an EEPROM.
    if (!VexaSaveRam.allocate(std::max(memory.size, kEepromSize))) return;
    if (title_begins("RUMA TESK'S SOCCER") || title_begins("MICRO MACHINES II")) {
        std::memset(VexaSaveRam.data.get(), 0xff, VexaSaveRam.size);  // they expect an erased chip
    }
}
