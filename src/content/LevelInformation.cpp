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
        .Field("timeToCompleteLevel", &LevelInformation::timeToCompleteLevel)
        .Field("levelCashReward", &LevelInformation::levelCashReward)
        .Field("levelMedalReward", &LevelInformation::levelMedalReward);
}

}  // namespace ashfront::Level
