#pragma once

#include <cstdint>
#include <string>

#include "content/ContentEnums.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Picture.h"

namespace ashfront::Level {

// One level of a story: what the level screen shows, what the player carries in, the clock and
// the pay. Read-only once loaded.
struct LevelInformation {
    // A level clock longer than a day is a slip of the author's, and the time bonus it pays
    // would run past the 32-bit balances.
    static constexpr int kLongestLevelSeconds = 24 * 60 * 60;

    std::string levelNo;  // the caption of the level's button, not its index
    std::string levelTitle;
    std::string levelDescription;
    Picture levelSprite;
    // Kept for the authors: the level ends the same way whatever its kind.
    ::ashfront::levelType questType = ::ashfront::levelType::KillEnemy;
    std::int32_t PrimaryWeaponAmo = 0;
    std::int32_t SecondaryWeaponAmo = 0;
    std::int32_t GrenadeAmo = 0;  // 0 leaves the grenade slot unarmed for the level
    float timeToCompleteLevel = 0.0f;
    std::int32_t levelCashReward = 0;
    std::int32_t levelMedalReward = 0;

    static void Reflect(TypeBuilder<LevelInformation>& type);
};

}  // namespace ashfront::Level
