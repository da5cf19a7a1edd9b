/*
 * Defines the rewards as fixed 32-bit numbers, with the table that pairs them with their names as
 * text.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/reflection/EnumNames.h"

namespace ashfront {

// What a rewarded video pays once watched to the end.
enum class RewardType : std::int32_t { NoReward = 0, HealthPack = 1, Free = 2, Cash = 3, Medal = 4, Gun = 5, Level = 6 };

template <>
struct EnumNames<RewardType> {
    // The array takes its size from the pairs listed, so a reward added to the enum without a pair
    // here still compiles but has no name.
    static constexpr std::array names{
        std::pair{RewardType::NoReward, std::string_view("NoReward")}, std::pair{RewardType::HealthPack, std::string_view("HealthPack")},
        std::pair{RewardType::Free, std::string_view("Free")},         std::pair{RewardType::Cash, std::string_view("Cash")},
        std::pair{RewardType::Medal, std::string_view("Medal")},       std::pair{RewardType::Gun, std::string_view("Gun")},
        std::pair{RewardType::Level, std::string_view("Level")}};
};

}  // namespace ashfront
