#include "platform/reflection/FloatText.h"

#include <charconv>
#include <string>

// Standard libraries without the float conversions of <charconv> (clang 14's libc++, as the
// browser build has it) get the same shortest round-trip text from fmt, and strtof to read.
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#include <cstdlib>

#include <fmt/format.h>
#define ASHFRONT_FLOAT_TEXT_BY_FMT 1
#endif

namespace ashfront {

char* FloatText::Write(char* first, char* last, float value) {
#ifdef ASHFRONT_FLOAT_TEXT_BY_FMT
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{}", value).out;
#else
    return std::to_chars(first, last, value).ptr;
#endif
}

std::optional<float> FloatText::Read(std::string_view text) {
    if (text.empty()) return std::nullopt;
#ifdef ASHFRONT_FLOAT_TEXT_BY_FMT
    // strtof takes leading blanks, a plus sign and hexadecimal that from_chars refuses.
    if (text.front() == ' ' || text.front() == '+' || text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    const std::string whole(text);
    char* end = nullptr;
    const float value = std::strtof(whole.c_str(), &end);
    if (end != whole.c_str() + whole.size()) return std::nullopt;
    return value;
#else
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#endif
}

}  // namespace ashfront
