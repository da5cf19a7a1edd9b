#include "progress/GamePlayTime.h"

#include "platform/Host.h"
#include "platform/PrefStore.h"
#include "progress/SaturatingInt.h"
#include "progress/StaticKey.h"

namespace ashfront {

void GamePlayTime::Start() {
    InvokeRepeating("UpdateGamePlayTime", [this] { UpdateGamePlayTime(); }, 0.0f, kPeriodSeconds);
}

void GamePlayTime::UpdateGamePlayTime() {
    PrefStore& prefs = host().prefs();
    prefs.SetInt(StaticKey::GamePlayTime,
                 SaturatingAdd(prefs.GetInt(StaticKey::GamePlayTime, 0), static_cast<std::int64_t>(kPeriodSeconds)));
}

}  // namespace ashfront
