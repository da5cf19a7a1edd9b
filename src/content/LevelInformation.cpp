/*
 * Binds the keys of a level's record to its members and supplies the one check made here, on the
 * level's clock.
 */
#include "content/LevelInformation.h"

namespace ashfront::Level {

void LevelInformation::Reflect(TypeBuilder<LevelInformation>& type) {
    type.Field("levelNo", &LevelInformation::levelNo)
        .Field("levelTitle", &LevelInformation::levelTitle)
        .Field("levelDescription", &LevelInformation::levelDescription)
        .Field("levelSprite", &LevelInformation::levelSprite)
        .Field("questType", &LevelInformation::questType)
        .Field("PrimaryWeaponAmo", &LevelInformation::PrimaryWeaponAmo)
        .Field("SecondaryWeaponAmo", &LevelInformation::SecondaryWeaponAmo)
        .Field("GrenadeAmo", &LevelInformation::GrenadeAmo)
        .Field("timeToCompleteLevel", &LevelInformation::timeToCompleteLevel,
               [](float seconds) {
                   // An empty string means the value is accepted; other text is the complaint. 0
                   // is refused and 86400, a full day, is still accepted. NaN fails both
                   // comparisons and is refused too.
                   return seconds > 0.0f && seconds <= kLongestLevelSeconds
                              ? std::string()
                              : "a level's time is more than 0 and at most " + std::to_string(kLongestLevelSeconds) +
                                    " seconds";
               })
        .Field("levelCashReward", &LevelInformation::levelCashReward)
        .Field("levelMedalReward", &LevelInformation::levelMedalReward);
}

}  // namespace ashfront::Level
