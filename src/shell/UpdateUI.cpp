/*
 * Keeps the balance figures of the menu's screens in step with the store. Awake registers this
 * object as the scene's instance, subscribes to the ledger and tells flights_ which labels show
 * which balance. From then on each ledger notification runs PaintBalances, which launches a flight
 * for whatever grew and repaints the four screens that show balances. The menu's navigation
 * handlers reach the refresh methods through UpdateUI::instance, so Awake has to come before them.
 */
#include "shell/UpdateUI.h"

#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/GameEconomy.h"
#include "progress/StaticKey.h"

namespace ashfront {

// The subscribed callback captures this, so the subscription kept in balancesWatch_ must not
// outlive the object. Without a ledger nothing calls PaintBalances from here, yet the labels are
// still registered below.
void UpdateUI::Awake() {
    // Comes first, since Menu's handlers find this object through the instance.
    ClaimSceneInstance(*this);
    // The ledger lives from the first scene on; a menu loaded on its own has no balances to watch.
    if (GameEconomy* ledger = GameEconomy::instance.get())
        balancesWatch_ = ledger->balancesChanged().Subscribe([this] { PaintBalances(); });
    // Each entry pairs a store key with the labels that show it, one for each screen that has that
    // balance. The values stored at this moment become the baseline, so cash earned before this
    // menu woke does not fly in. Watch keeps its own copies of the references, so the label fields
    // must be set before Awake, and assigning one later would not redirect its flights. A new
    // balance label needs an entry here to receive flights.
    flights_.Watch({{StaticKey::Cash, {menuCashText, questCashText, scoreCashText, invCashText}},
                    {StaticKey::Medal, {menuMedalText, questMedalText, scoreMedalText, invMedalText}},
                    {StaticKey::Star, {menuStarsText}},
                    {StaticKey::HealthPack, {questHealthText, invHealthText}},
                    {StaticKey::Grenade, {invGernadeText}},
                    {StaticKey::Armor, {invArmorText}}},
                   host());
}

// Runs for a change in any balance and goes through all of them. With cash rising from 100 to 125,
// Launch sends "+25" to the cash label on show and skips the other balances, whose difference is
// 0.
void UpdateUI::PaintBalances() {
    // The new totals are painted at once; the flights only show what was added.
    flights_.Launch(host());
    const PrefStore& prefs = host().prefs();
    // All four screens are painted, hidden ones too, so a balance that changes on one screen is
    // already right when the player opens another.
    PaintMenuBalances(prefs);
    PaintQuestBalances(prefs);
    PaintScoreBalances(prefs);
    PaintInventoryBalances(prefs);
}

// Registers the labels, images, buttons and refresh methods under text names. Each string repeats
// its member's spelling, "invGernadeText" and "GameStoryAndLevleScreenUI" included, so a spelling
// changed on one side alone makes the two differ.
void UpdateUI::Reflect(TypeBuilder<UpdateUI>& type) {
    type.Field("menuMedalText", &UpdateUI::menuMedalText)
        .Field("menuCashText", &UpdateUI::menuCashText)
        .Field("menuStarsText", &UpdateUI::menuStarsText)
        .Field("menuClaimReward", &UpdateUI::menuClaimReward)
        .Field("menuClaimRewardText", &UpdateUI::menuClaimRewardText)
        .Field("questContent", &UpdateUI::questContent)
        .Field("questRef", &UpdateUI::questRef)
        .Field("questMedalText", &UpdateUI::questMedalText)
        .Field("questCashText", &UpdateUI::questCashText)
        .Field("questHealthText", &UpdateUI::questHealthText)
        .Field("scoreMedalText", &UpdateUI::scoreMedalText)
        .Field("scoreCashText", &UpdateUI::scoreCashText)
        .Field("scoreTotalKillsText", &UpdateUI::scoreTotalKillsText)
        .Field("scoreTotalHeadShotsText", &UpdateUI::scoreTotalHeadShotsText)
        .Field("scoreOverallAccuracyText", &UpdateUI::scoreOverallAccuracyText)
        .Field("scoreLongestShotDistanceText", &UpdateUI::scoreLongestShotDistanceText)
        .Field("scoreTotalTimePlayedText", &UpdateUI::scoreTotalTimePlayedText)
        .Field("scoreTotalMedalsText", &UpdateUI::scoreTotalMedalsText)
        .Field("invMedalText", &UpdateUI::invMedalText)
        .Field("invCashText", &UpdateUI::invCashText)
        .Field("invHealthText", &UpdateUI::invHealthText)
        .Field("invGernadeText", &UpdateUI::invGernadeText)
        .Field("invArmorText", &UpdateUI::invArmorText)
        .Field("inventoryContent", &UpdateUI::inventoryContent)
        .Field("inventoryRef", &UpdateUI::inventoryRef)
        .Field("gun3dmodel", &UpdateUI::gun3dmodel)
        .Field("mainGunImage", &UpdateUI::mainGunImage)
        .Field("gunHeading", &UpdateUI::gunHeading)
        .Field("gunDescription", &UpdateUI::gunDescription)
        .Field("gunTitle", &UpdateUI::gunTitle)
        .Field("gunPriceCashIcon", &UpdateUI::gunPriceCashIcon)
        .Field("gunPriceMedalIcon", &UpdateUI::gunPriceMedalIcon)
        .Field("gunPriceValue", &UpdateUI::gunPriceValue)
        .Field("gunBuyButton", &UpdateUI::gunBuyButton)
        .Field("gunUseButton", &UpdateUI::gunUseButton)
        .Field("gunTypeInfo", &UpdateUI::gunTypeInfo)
        .Field("accuracy", &UpdateUI::accuracy)
        .Field("fireRate", &UpdateUI::fireRate)
        .Field("reloadTime", &UpdateUI::reloadTime)
        .Field("magazine", &UpdateUI::magazine)
        .Field("damage", &UpdateUI::damage)
        .Field("range", &UpdateUI::range)
        .Field("accImage", &UpdateUI::accImage)
        .Field("fireImage", &UpdateUI::fireImage)
        .Field("reloadImage", &UpdateUI::reloadImage)
        .Field("magaImage", &UpdateUI::magaImage)
        .Field("damageImage", &UpdateUI::damageImage)
        .Field("rangeImage", &UpdateUI::rangeImage)
        .Field("storyContent", &UpdateUI::storyContent)
        .Field("storyRef", &UpdateUI::storyRef)
        .Field("buttonActiveColor", &UpdateUI::buttonActiveColor)
        .Field("buttonDeactiveColor", &UpdateUI::buttonDeactiveColor)
        .Field("levelContent", &UpdateUI::levelContent)
        .Field("levelName", &UpdateUI::levelName)
        .Field("levelDescription", &UpdateUI::levelDescription)
        .Field("levelImage", &UpdateUI::levelImage)
        .Field("levelPlayButton", &UpdateUI::levelPlayButton)
        .Field("soundOn", &UpdateUI::soundOn)
        .Field("soundOff", &UpdateUI::soundOff)
        .Field("musicOn", &UpdateUI::musicOn)
        .Field("musicOff", &UpdateUI::musicOff)
        .Field("graphicHigh", &UpdateUI::graphicHigh)
        .Field("graphicLow", &UpdateUI::graphicLow)
        .Field("autoFireOn", &UpdateUI::autoFireOn)
        .Field("autoFireOff", &UpdateUI::autoFireOff)
        .Field("aimSensitivity", &UpdateUI::aimSensitivity)
        .Method("GameMenuScreenUI", &UpdateUI::GameMenuScreenUI)
        .Method("GameQuestScreenUI", &UpdateUI::GameQuestScreenUI)
        .Method("GameScoreScreenUI", &UpdateUI::GameScoreScreenUI)
        .Method("GameInventoryScreenUI", &UpdateUI::GameInventoryScreenUI)
        .Method("GameStoryAndLevleScreenUI", &UpdateUI::GameStoryAndLevleScreenUI)
        .Method("GameSettingScreenUI", &UpdateUI::GameSettingScreenUI)
        .Method("GameLevelScreenUI", &UpdateUI::GameLevelScreenUI)
        .Method("GameMissionScreenUI", &UpdateUI::GameMissionScreenUI);
}

}  // namespace ashfront
