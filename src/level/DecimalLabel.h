#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/ui/Label.h"

namespace ashfront {

// Plain decimal into the label's own text: a count the HUD rewrites every frame costs no
// allocation once the label has held a number that long.
inline void SetDecimal(Label& label, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    label.SetText(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace ashfront
