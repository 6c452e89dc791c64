/*
 * Cuts a case's line into fields, parses them into numbers and byte lists, and gathers mismatches
 * into one message. The parsers eat words from the front of a view without copying, so the pieces
 * are valid only while the line they point into is. The checks add text only on a mismatch, which
 * makes an empty text the sign of a pass.
 */
#include "tests/cpu_vectors/case.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    // Without this, substr would throw on a text of blanks alone.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

// Removes the text up to the next `separator`, and that too, and returns it.
std::string_view take_until(std::string_view& text, char separator) {
    const std::string_view piece = text.substr(0, text.find(separator));
    // The last piece has no separator after it: for "ab" this removes 2 characters, not 3.
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

std::string_view take_word(std::string_view& text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    return take_until(text, ' ');
}

template <typename Number>
bool parse_number(std::string_view text, Number& value, int base) {
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value, base);
    // The whole text must be used, so "12x" fails, as do an empty text and a value too big for
    // Number, such as 100 in hex for a byte.
    return result.ec == std::errc() && result.ptr == end;
}

std::string hex(uint32_t value) {
    char digits[8];
    return {digits, std::to_chars(std::begin(digits), std::end(digits), value, 16).ptr};
}

}  // namespace

void split(std::string_view text, char separator, std::vector<std::string_view>& pieces) {
    pieces.clear();
    while (!text.empty()) {
        const std::string_view piece = trim(take_until(text, separator));
        // Empty fields keep their place, so "a||b" gives three pieces, while runs of spaces give
        // none. A separator at the very end adds no piece.
        if (separator != ' ' || !piece.empty()) pieces.push_back(piece);
    }
}

bool parse_hex(std::string_view text, uint32_t& value) { return parse_number(text, value, 16); }

bool parse_registers(std::string_view text, std::span<uint32_t> values) {
    for (uint32_t& value : values) {
        // When words run out, take_word returns an empty one, which fails here; surplus words fail
        // the final check.
        if (!parse_hex(take_word(text), value)) return false;
    }
    return text.empty();
}

bool parse_memory(std::string_view text, uint32_t address_limit, std::vector<MemoryByte>& bytes) {
    bytes.clear();
    if (text == "-") return true;
    while (!text.empty()) {
        std::string_view entry = take_word(text);
        MemoryByte byte{};
        // Entries look like 1f:a0. Taking the address leaves the value in `entry`, or nothing if
        // the colon is missing, which the next parse refuses.
        if (!parse_hex(take_until(entry, ':'), byte.address) || byte.address >= address_limit) return false;
        if (!parse_number(entry, byte.value, 16)) return false;
        bytes.push_back(byte);
    }
    return true;
}

bool parse_cycles(std::string_view text, std::optional<int>& cycles) {
    cycles.reset();
    // The emplace gives the parser an int to write to; for "-" it is not reached and `cycles`
    // stays empty.
    return text == "-" || parse_number(text, cycles.emplace(), 10);
}

void Differences::compare(std::string_view what, uint32_t actual, uint32_t expected) {
    if (actual != expected) add(std::string(what) + " is " + hex(actual) + ", expected " + hex(expected));
}

void Differences::compare_memory(const MemoryByte& expected, uint8_t actual) {
    if (actual != expected.value) compare("memory at " + hex(expected.address), actual, expected.value);
}

void Differences::compare_cycles(int actual, std::optional<int> expected) {
    if (!expected || actual == *expected) return;
    add("took " + std::to_string(actual) + " cycles, expected " + std::to_string(*expected));
}

void Differences::check_written(uint32_t address, std::span<const MemoryByte> allowed) {
    const auto is_target = [address](const MemoryByte& byte) { return byte.address == address; };
    if (std::none_of(allowed.begin(), allowed.end(), is_target)) add("stray write at " + hex(address));
}

void Differences::add(std::string_view difference) {
    if (!text_.empty()) text_ += "; ";
    text_ += difference;
}
