/*
 * Fills the saved progress with its opening values at Start, unless the first-run flag shows that
 * this was done before.
 */
#include "progress/CreatePlayerPrefab.h"

#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/StaticKey.h"

namespace ashfront {

void CreatePlayerPrefab::Start() {
    // A missing flag reads as 0 and counts as a first run.
    if (host().prefs().GetInt(StaticKey::GameFirstRun, 0) != 0) return;
    CreateGamePlayerPrefs();
}

// Makes no check of its own: calling it directly puts earned balances and statistics back to these
// values.
void CreatePlayerPrefab::CreateGamePlayerPrefs() {
    PrefStore& prefs = host().prefs();
    prefs.SetInt(StaticKey::GameFirstRun, 1);
    prefs.SetInt(StaticKey::Cash, 50);
    prefs.SetInt(StaticKey::Medal, 5);
    prefs.SetInt(StaticKey::Star, 0);
    prefs.SetInt(StaticKey::Grenade, 5);
    prefs.SetInt(StaticKey::Armor, 2);
    prefs.SetInt(StaticKey::TotalEnemyKillShot, 0);
    prefs.SetInt(StaticKey::TotalEnemyKillHeadShot, 0);
    prefs.SetFloat(StaticKey::ShotAccuracy, 0.0f);
    prefs.SetFloat(StaticKey::LongestShot, 0.0f);
    prefs.SetInt(StaticKey::GamePlayTime, 0);
    // Marks item 0 as bought, under the key "ItemBuyStatus0".
    prefs.SetInt(StaticKey::NumberedKey(StaticKey::ItemBuyStatus, 0), 1);
    prefs.SetInt(StaticKey::RFPSPrimaryWeapon, 15);
    prefs.SetInt(StaticKey::RFPSSecondaryWeapon, -1);
}

}  // namespace ashfront
