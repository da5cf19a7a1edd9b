/*
 * Defines the kinds that content records use for guns, prices, levels, quests and rewards, and
 * pairs each member with its text. Every enum has its own EnumNames specialization, a table built
 * at compile time. A new member needs a row there too: the array takes its size from the rows
 * given, so the compiler does not notice one left out.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/reflection/EnumNames.h"

namespace ashfront {

// The kinds that the authored catalogues name by text. The numbers are part of the saved and
// authored data, and the member names reach the player (the shop shows "Primary"), so neither
// may change.

enum class gunType : std::int32_t { Primary = 0, Secondary = 1 };
// The currency of a weapon's inventoryPrice.
enum class buyingType : std::int32_t { Cash = 0, Medal = 1 };
// The type of the LevelInformation field called questType, which is not the enum of that name
// below.
enum class levelType : std::int32_t { KillEnemy = 0, KillEnemyHeadShot = 1, Escape = 2, SuicideBomber = 3 };
enum class questType : std::int32_t { Kill = 0, HeadShot = 1, Level = 2, Time = 3 };
// What a quest's reward amount is counted in. Medal is 0 here but 1 in buyingType, so numbers
// cannot be carried from one to the other.
enum class rewardType : std::int32_t { Medal = 0, Grenade = 1, Health = 2 };

// A specialization has to be seen before its first use, so it sits beside its enum in this header.
template <>
struct EnumNames<gunType> {
    static constexpr std::array names{std::pair{gunType::Primary, std::string_view("Primary")},
                                      std::pair{gunType::Secondary, std::string_view("Secondary")}};
};

template <>
struct EnumNames<buyingType> {
    static constexpr std::array names{std::pair{buyingType::Cash, std::string_view("Cash")},
                                      std::pair{buyingType::Medal, std::string_view("Medal")}};
};

template <>
struct EnumNames<levelType> {
    static constexpr std::array names{std::pair{levelType::KillEnemy, std::string_view("KillEnemy")},
                                      std::pair{levelType::KillEnemyHeadShot, std::string_view("KillEnemyHeadShot")},
                                      std::pair{levelType::Escape, std::string_view("Escape")},
                                      std::pair{levelType::SuicideBomber, std::string_view("SuicideBomber")}};
};

template <>
struct EnumNames<questType> {
    static constexpr std::array names{std::pair{questType::Kill, std::string_view("Kill")},
                                      std::pair{questType::HeadShot, std::string_view("HeadShot")},
                                      std::pair{questType::Level, std::string_view("Level")},
                                      std::pair{questType::Time, std::string_view("Time")}};
};

template <>
struct EnumNames<rewardType> {
    static constexpr std::array names{std::pair{rewardType::Medal, std::string_view("Medal")},
                                      std::pair{rewardType::Grenade, std::string_view("Grenade")},
                                      std::pair{rewardType::Health, std::string_view("Health")}};
};

}  // namespace ashfront
