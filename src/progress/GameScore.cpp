/*
 * Writes career statistics straight to the saved progress: kills are added up, accuracy is
 * averaged and the longest shot is kept as a record.
 */
#include "progress/GameScore.h"

#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/StaticKey.h"
#include "progress/StoredInt.h"

namespace ashfront {

void GameScore::updateEnemyKillShot(int enemyKillShot) {
    AddToStoredInt(host().prefs(), StaticKey::TotalEnemyKillShot, enemyKillShot);
}

void GameScore::updateEnemyKillHeadShot(int enemyKillHeadShot) {
    AddToStoredInt(host().prefs(), StaticKey::TotalEnemyKillHeadShot, enemyKillHeadShot);
}

void GameScore::updateShotAccuracy(float accuracy) {
    PrefStore& prefs = host().prefs();
    // The newest figure weighs as much as all earlier ones together: 80 stored and 40 given make
    // 60, and a further 100 makes 80.
    prefs.SetFloat(StaticKey::ShotAccuracy, (prefs.GetFloat(StaticKey::ShotAccuracy, 0.0f) + accuracy) * 0.5f);
}

void GameScore::updateLongestShot(float shot) {
    PrefStore& prefs = host().prefs();
    if (shot > prefs.GetFloat(StaticKey::LongestShot, 0.0f)) prefs.SetFloat(StaticKey::LongestShot, shot);
}

}  // namespace ashfront
