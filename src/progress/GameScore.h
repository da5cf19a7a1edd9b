#pragma once

#include "platform/objects/Behaviour.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// A long-lived holder of career-statistics writers. The level controller keeps the statistics
// the game records; these remain for callers that want them outside a level.
class GameScore : public Behaviour, public SingleInstance<GameScore> {
public:
    void Awake() override { ClaimLongLivedInstance(*this); }

    void updateEnemyKillShot(int enemyKillShot);
    void updateEnemyKillHeadShot(int enemyKillHeadShot);
    // A plain running average: no first-level rule and no clamp.
    void updateShotAccuracy(float accuracy);
    void updateLongestShot(float shot);

    static void Reflect(TypeBuilder<GameScore>&) {}
};

}  // namespace ashfront
