#pragma once

#include "platform/objects/Behaviour.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Counts play time in whole minutes of game time: one at once, then one per full minute.
// A frozen game (time scale 0) counts nothing, and the last part-minute of a run is lost.
class GamePlayTime : public Behaviour, public SingleInstance<GamePlayTime> {
public:
    static constexpr float kPeriodSeconds = 60.0f;

    void Awake() override { ClaimLongLivedInstance(*this); }
    void Start() override;
    void UpdateGamePlayTime();

    static void Reflect(TypeBuilder<GamePlayTime>&) {}
};

}  // namespace ashfront
