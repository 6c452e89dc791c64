// What the single-instruction cases of every CPU share: a line's fields, and the verdict on it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The fields of one line; the first is the case's name.
using Fields = std::span<const std::string_view>;

struct MemoryByte {
    uint32_t address;
    uint8_t value;
};

// Cuts `text` at each `separator`, trims the pieces and drops the blanks between words.
void split(std::string_view text, char separator, std::vector<std::string_view>& pieces);

// Each of these returns false when the text is not what it should be.
bool parse_hex(std::string_view text, uint32_t& value);
bool parse_registers(std::string_view text, std::span<uint32_t> values);
bool parse_memory(std::string_view text, uint32_t address_limit, std::vector<MemoryByte>& bytes);
bool parse_cycles(std::string_view text, std::optional<int>& cycles);  // "-": not compared

// The ways in which a case's outcome was not the expected one.
class Differences {
public:
    void compare(std::string_view what, uint32_t actual, uint32_t expected);
    void compare_memory(const MemoryByte& expected, uint8_t actual);
    void compare_cycles(int actual, std::optional<int> expected);
    void check_written(uint32_t address, std::span<const MemoryByte> allowed);
    void add(std::string_view difference);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Runs one case. Returns false when its fields cannot be read.
using CaseRunner = bool (*)(Fields fields, Differences& differences);

bool run_m68k_case(Fields fields, Differences& differences);
bool run_z80_case(Fields fields, Differences& differences);
