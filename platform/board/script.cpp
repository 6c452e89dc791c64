/*
 * Turns one line of a script into a Step, or into nothing when the line is malformed. parse_step
 * trims the line, splits it at the first blank into a verb and an argument, and leaves numbers and
 * button names to helpers that check them. No state is kept between lines, and file names are
 * passed on unchecked.
 */
#include "platform/board/script.h"

#include <algorithm>
#include <charconv>

namespace front {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
// In the order of front::Button, since a name's position here becomes the button's value.
constexpr std::string_view kButtonNames[kButtonCount] = {"A",     "B",      "X",  "Y",    "L",    "R",
                                                         "START", "SELECT", "UP", "DOWN", "LEFT", "RIGHT"};

std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // For text of blanks alone the search gives npos, and npos + 1 wraps to 0, which leaves it
    // empty.
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::optional<Step> wait_step(std::string_view number) {
    Step step{.kind = Step::kWait};
    const char* const end = number.data() + number.size();
    const auto parsed = std::from_chars(number.data(), end, step.milliseconds);
    // The whole argument has to be a number: "50ms" stops before the end, "-5" does not parse as
    // unsigned, and a value beyond 32 bits is out of range.
    if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    return step;
}

std::optional<Step> button_step(Step::Kind kind, std::string_view name) {
    const auto index = std::find(std::begin(kButtonNames), std::end(kButtonNames), name) - kButtonNames;
    if (index == kButtonCount) return std::nullopt;
    return Step{.kind = kind, .button = static_cast<Button>(index)};
}

}  // namespace

std::optional<Step> parse_step(std::string_view line) {
    line = trimmed(line);
    if (line.empty()) return Step{};
    const std::string_view verb = line.substr(0, line.find_first_of(kBlanks));
    // All that follows the verb is one argument, so a file name may hold blanks.
    const std::string_view argument = trimmed(line.substr(verb.size()));
    if (argument.empty()) return std::nullopt;

    if (verb == "wait") return wait_step(argument);
    if (verb == "down") return button_step(Step::kPress, argument);
    if (verb == "up") return button_step(Step::kRelease, argument);
    if (verb == "shot") return Step{.kind = Step::kShot, .file = std::string(argument)};
    if (verb == "audio") return Step{.kind = Step::kAudio, .file = std::string(argument)};
    return std::nullopt;
}

}  // namespace front
