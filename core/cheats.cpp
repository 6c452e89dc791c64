/*
 * Turns the lines of a patch file into a growing array of codes and writes the active ones over
 * the game's words. The order of calls matters: VexaCheatLoad() fills the list,
 * VexaCheatReadOriginals() then saves the words that are there, and VexaCheatApply() can run from
 * then on. Applied before the originals are read, the list would put zeros into the ROM, because a
 * fresh entry has 0 in saved. The list and its count are global, and VexaCheatFree() resets both.
 */
#include "core/cheats.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "core/bus.h"
#include "core/machine.h"
#include "core/media/cartridge.h"
#include "core/owners.h"
#include "core/words.h"

cheat_entry* VexaCheatList;
int VexaCheatCount;

namespace {

// Each digit has two spellings, side by side.
struct Alphabet {
    std::string_view characters;
    int bits;
};
// A character's index divided by two is its digit: A and a are 0, 0 and O are both 22, and 9 is
// 31, which fills five bits.
constexpr Alphabet VexaCheatGenieChars = {"AaBbCcDdEeFfGgHhJjKkLlMmNnPpRrSsTtVvWwXxYyZz0O1I2233445566778899",
                                          5};
constexpr Alphabet VexaCheatHexChars = {"00112233445566778899AaBbCcDdEeFf", 4};

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr size_t kGenieLength = 8;
constexpr size_t kGenieHalf = kGenieLength / 2;
constexpr size_t kAddressDigits = 6;
constexpr size_t kValueDigits = 4;
constexpr size_t kLongestDescription = sizeof(cheat_entry::text) - kCheatDescriptionOffset - 1;
constexpr uint16_t kNoValue = 0xffff;

struct Patch {
    uint32_t address;
    uint16_t value;
};

// Nothing when there are no digits, too many, or a character that is none.
std::optional<uint32_t> parse_number(std::string_view digits, size_t most, const Alphabet& alphabet) {
    // The limit on length also keeps the shifts within 32 bits: six hex digits make 24, four Genie
    // characters 20.
    if (digits.empty() || digits.size() > most) return std::nullopt;
    uint32_t number = 0;
    for (const char digit : digits) {
        const size_t position = alphabet.characters.find(digit);
        if (position == std::string_view::npos) return std::nullopt;
        number = number << alphabet.bits | position / 2;
    }
    return number;
}

// The 40 bits are, from the top: value 7-0, address 15-8, address 23-16, value 12-8, value 15-13,
// address 7-0.
std::optional<Patch> decode_genie(std::string_view code) {
    const auto first = parse_number(code.substr(0, kGenieHalf), kGenieHalf, VexaCheatGenieChars);
    const auto second = parse_number(code.substr(code.size() - kGenieHalf), kGenieHalf, VexaCheatGenieChars);
    if (!first || !second) return std::nullopt;

    const uint64_t bits = uint64_t{*first} << 20 | *second;
    const auto field = [bits](int lowest, int width) {
        return static_cast<uint32_t>(bits >> lowest) & ((1u << width) - 1);
    };
    // BAAA-AAAC, for example, has bits 35 and 1 set: bit 35 is value bit 3 and bit 1 is address
    // bit 1, so 0x0008 goes to address 0x000002.
    return Patch{
        .address = field(16, 8) << 16 | field(24, 8) << 8 | field(0, 8),
        .value = static_cast<uint16_t>(field(8, 3) << 13 | field(11, 5) << 8 | field(32, 8)),
    };
}

std::optional<Patch> decode_address_and_value(std::string_view code) {
    const size_t colon = code.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto address = parse_number(code.substr(0, colon), kAddressDigits, VexaCheatHexChars);
    const auto value = parse_number(code.substr(colon + 1), kValueDigits, VexaCheatHexChars);
    if (!address || !value) return std::nullopt;
    return Patch{*address, static_cast<uint16_t>(*value)};
}

std::optional<Patch> decode(std::string_view code) {
    if (code.size() < kGenieLength) return std::nullopt;
    // Length settles the form. Eight characters, or nine with a dash in the middle, are a Genie
    // code; FF00:1234 has nine but a colon there, and is read as address and value.
    const bool dashed = code.size() == kGenieLength + 1 && code[kGenieHalf] == '-';
    return code.size() == kGenieLength || dashed ? decode_genie(code) : decode_address_and_value(code);
}

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // Without this, a description of nothing but blanks would reach substr() with npos, which
    // throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}

std::optional<cheat_entry> parse_line(std::string_view line) {
    // A line that begins with a blank gives an empty code, which decode() turns down as too short.
    const std::string_view code = line.substr(0, line.find_first_of(kWhiteSpace));
    const std::optional<Patch> patch = decode(code);
    if (!patch || patch->value == kNoValue) return std::nullopt;

    // copy() adds no terminator, so the zeroed text supplies it. The longest code, six digits, a
    // colon and four digits, is 11 characters and leaves one zero before the description at 12.
    cheat_entry cheat{};
    code.copy(cheat.text, kCheatDescriptionOffset - 1);
    trim(line.substr(code.size())).copy(cheat.text + kCheatDescriptionOffset, kLongestDescription);
    cheat.address = patch->address;
    cheat.value = patch->value;
    return cheat;
}

bool grow_list(size_t& capacity) {
    // Capacity runs 0, 1, 3, 7. It has changed even when realloc() fails, so the caller must stop
    // adding then; the old array stays valid.
    capacity = 2 * capacity + 1;
    void* grown = std::realloc(VexaCheatList, capacity * sizeof(cheat_entry));
    if (!grown) return false;
    VexaCheatList = static_cast<cheat_entry*>(grown);
    return true;
}

std::span<cheat_entry> cheats() { return {VexaCheatList, static_cast<size_t>(VexaCheatCount)}; }

uint32_t word_address(const cheat_entry& cheat) { return cheat.address & ~1u; }

}  // namespace

int VexaCheatLoad(const char* path) {
    VexaCheatFree();
    const File file = open_file(path, "r");
    if (!file) return -1;

    size_t capacity = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file.get())) {
        const std::optional<cheat_entry> cheat = parse_line(line);
        if (!cheat) continue;
        if (cheats().size() == capacity && !grow_list(capacity)) break;
        VexaCheatList[VexaCheatCount++] = *cheat;
    }
    return 0;
}

void VexaCheatReadOriginals() {
    for (cheat_entry& cheat : cheats()) {
        cheat.address = word_address(cheat);
        cheat.saved = VexaBusRead16(cheat.address);
        if (std::strstr(cheat_description(cheat), "AUTO")) cheat.active = 1;
    }
}

// Every original goes back first, so that a code that is off cannot undo another at the same address.
void VexaCheatApply() {
    for (const cheat_entry& cheat : cheats()) {
        if (cheat.address < Vexa.romsize) bus_word(Vexa.rom, word_address(cheat)) = cheat.saved;
    }
    for (const cheat_entry& cheat : cheats()) {
        if (!cheat.active) continue;
        if (cheat.address < Vexa.romsize) {
            bus_word(Vexa.rom, word_address(cheat)) = cheat.value;
        } else {
            // Outside the ROM no saved word is put back, so switching such a code off leaves its
            // last value until something else writes there.
            VexaBusWrite16(cheat.address, cheat.value);
        }
    }
    mirror_rom_behind_trap();
}

void VexaCheatFree() {
    std::free(VexaCheatList);
    VexaCheatList = nullptr;
    VexaCheatCount = 0;
}
