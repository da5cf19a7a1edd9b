#include "progress/GameScore.h"

#include "platform/Host.h"
#include "platform/PrefStore.h"
#include "progress/SaturatingInt.h"
#include "progress/StaticKey.h"

namespace ashfront {

void GameScore::updateEnemyKillShot(int enemyKillShot) {
    PrefStore& prefs = host().prefs();
    prefs.SetInt(StaticKey::TotalEnemyKillShot,
                 SaturatingAdd(prefs.GetInt(StaticKey::TotalEnemyKillShot, 0), enemyKillShot));
}

void GameScore::updateEnemyKillHeadShot(int enemyKillHeadShot) {
    PrefStore& prefs = host().prefs();
    prefs.SetInt(StaticKey::TotalEnemyKillHeadShot,
                 SaturatingAdd(prefs.GetInt(StaticKey::TotalEnemyKillHeadShot, 0), enemyKillHeadShot));
}

void GameScore::updateShotAccuracy(float accuracy) {
    PrefStore& prefs = host().prefs();
    prefs.SetFloat(StaticKey::ShotAccuracy, (prefs.GetFloat(StaticKey::ShotAccuracy, 0.0f) + accuracy) * 0.5f);
}

void GameScore::updateLongestShot(float shot) {
    PrefStore& prefs = host().prefs();
    if (shot > prefs.GetFloat(StaticKey::LongestShot, 0.0f)) prefs.SetFloat(StaticKey::LongestShot, shot);
}

}  // namespace ashfront
