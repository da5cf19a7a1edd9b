/*
 * Turns numbers into display text without keeping any state; Clock builds on TwoDigits, the others
 * on the standard formatting.
 */
#include "shell/NumberText.h"

#include <cmath>
#include <cstdio>

namespace ashfront {

namespace {

// The sign stands outside the two digits: -5 becomes "-05".
std::string TwoDigits(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
    return text;
}

}  // namespace

std::string NumberText::Decimal(std::int64_t value) { return std::to_string(value); }

// NaN and infinity are spelled out first because printf would write them as NAN and INF.
std::string NumberText::General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

std::string NumberText::Fixed2(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The largest float has 39 digits before the point, which fits here with sign and decimals.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// 90061 seconds give "01:01:01", the full day dropped; -3661 gives "-01:-01:-01".
std::string NumberText::Clock(std::int32_t seconds) {
    // Components of a negative duration are negative, as a time span's are.
    const std::int32_t hours = seconds / 3600 % 24;
    const std::int32_t minutes = seconds / 60 % 60;
    const std::int32_t rest = seconds % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
}

}  // namespace ashfront
