/*
 * Adds the timer's period to the stored play time on a repeating call.
 */
#include "progress/GamePlayTime.h"

#include "platform/services/Host.h"
#include "progress/StaticKey.h"
#include "progress/StoredInt.h"

namespace ashfront {

void GamePlayTime::Start() {
    // The zero delay credits the first 60 before a minute has passed.
    InvokeRepeating("UpdateGamePlayTime", [this] { UpdateGamePlayTime(); }, 0.0f, kPeriodSeconds);
}

void GamePlayTime::UpdateGamePlayTime() {
    AddToStoredInt(host().prefs(), StaticKey::GamePlayTime, static_cast<std::int64_t>(kPeriodSeconds));
}

}  // namespace ashfront
