#pragma once

#include <cstdint>
#include <string>

namespace ashfront {

// The number formats the menu's screens show, each one as the game has always written it.
class NumberText {
public:
    NumberText() = delete;

    // Plain decimal, with a minus sign when negative.
    static std::string Decimal(std::int64_t value);
    // The general format: up to seven significant digits, no trailing zeros (85, 2.5, 1E+10).
    static std::string General(float value);
    // Exactly two decimals (40.00).
    static std::string Fixed2(float value);
    // Hours within the day, minutes and seconds of a count of seconds, two digits each at least
    // (01:01:00); whole days are not shown.
    static std::string Clock(std::int32_t seconds);
};

}  // namespace ashfront
