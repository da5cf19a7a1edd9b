#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ashfront {

// Stored counts and balances are 32-bit; a sum past either limit stops at the limit instead of
// wrapping round to the other sign.
constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + amount,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int32_t SaturatingMultiply(std::int32_t value, std::int32_t factor) {
    return SaturatingAdd(0, std::int64_t{value} * factor);
}

// Float to int by truncation toward zero, kept inside the int range (a NaN counts as 0).
inline std::int32_t TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace ashfront
