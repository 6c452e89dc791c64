/*
 * Turns the command line into an Arguments in a single pass. Words that begin with "--" take
 * effect as they are met, while the others are gathered and counted after the loop, so options may
 * stand before, between or behind the image and the frame count. The first mistake prints its
 * reason with the usage line and ends the parse with an empty result.
 */
#include "bench/arguments.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kUsage[] = "usage: vexamond-bench IMAGE FRAMES [--options HEX] [--skip] [--bios FILE]";

std::nullopt_t refuse(const std::string& reason) {
    std::fprintf(stderr, "vexamond-bench: %s\n%s\n", reason.c_str(), kUsage);
    return std::nullopt;
}

// The whole text must be one number that fits in 32 bits: "12x" stops short of the end, and empty
// text or a minus sign is an error. from_chars does not accept a "0x" itself, so it is cut off
// first, and "0x1f" gives 31.
bool parse_number(std::string_view text, int base, uint32_t& number) {
    if (base == 16 && (text.starts_with("0x") || text.starts_with("0X"))) text.remove_prefix(2);
    const char* const end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number, base);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::optional<Arguments> parse_arguments(int argc, char** argv) {
    Arguments arguments;
    std::vector<const char*> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!word.starts_with("--")) {
            plain.push_back(argv[i]);
        } else if (word == "--skip") {
            arguments.skip = true;
        } else if (word != "--options" && word != "--bios") {
            return refuse("unknown option " + word);
        } else if (++i == argc) {
            return refuse(word + " needs a value");
        } else if (word == "--bios") {
            // The test for a missing value has already moved i on to the value, which may
            // therefore begin with "--" itself.
            arguments.bios = argv[i];
        } else if (!parse_number(argv[i], 16, arguments.options)) {
            return refuse("--options needs a hexadecimal number");
        }
    }
    if (plain.size() != 2) return refuse("name one image and a number of frames");
    arguments.image = plain[0];
    if (!parse_number(plain[1], 10, arguments.frames) || arguments.frames == 0) {
        return refuse("FRAMES must be a whole number above 0");
    }
    return arguments;
}
