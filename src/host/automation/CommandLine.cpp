/*
 * Cuts a line into words that are views into it, copying no text. Word 0 is the command, so
 * argument n is word n + 1 throughout. The number readers accept a word only when the whole of it
 * is a number.
 */
#include "host/automation/CommandLine.h"

#include <charconv>
#include <cmath>

#include "platform/reflection/FloatText.h"

namespace ashfront {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

CommandLine::CommandLine(std::string_view line) : line_(line) {
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        // Trailing blanks bring the loop round once more with nothing after them; this test keeps
        // that empty word out, so "ai on " has one argument.
        if (at > start) words_.push_back(line.substr(start, at - start));
    }
}

std::string_view CommandLine::argument(std::size_t index) const {
    return index < argumentCount() ? words_[index + 1] : std::string_view();
}

std::string_view CommandLine::Text(std::size_t first, std::size_t count) const {
    // A count of 0 has to leave here, since the last word would otherwise lie before the first.
    if (count == 0 || first + count > argumentCount()) return {};
    const std::string_view from = words_[first + 1];
    const std::string_view to = words_[first + count];
    // Both words view the same line, so the distance between their ends takes in the gaps: the two
    // arguments of "find FPS  Player" give 11 characters, both spaces included.
    return {from.data(), static_cast<std::size_t>(to.data() + to.size() - from.data())};
}

std::string_view CommandLine::TextFrom(std::size_t first) const {
    return first < argumentCount() ? Text(first, argumentCount() - first) : std::string_view();
}

std::optional<std::int64_t> CommandLine::IntArgument(std::size_t index) const {
    const std::string_view word = argument(index);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // std::from_chars stops at the first character that does not fit, so "12a" reads 12 but ends
    // early and is refused. A leading '+' and a number beyond 64 bits are refused too.
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<float> CommandLine::FloatArgument(std::size_t index) const {
    const std::string_view word = argument(index);
    const std::optional<float> value = FloatText::Read(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace ashfront
