#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/services/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/BalancesChanged.h"
#include "shell/RewardFlights.h"

namespace ashfront {

// Paints the menu's screens from the saved progress. It keeps no game state of its own: its fields
// are the labels, images, buttons and row templates of every screen, set in the menu scene, and
// each filler repaints one screen from the store. The fillers live beside the screens they fill.
//
// The balances (cash, medals, stars, health packs, grenades, armour) repaint themselves: while
// it lives, UpdateUI listens to the ledger, and each change it tells of is painted at once on
// every screen's header, the one on show and the hidden ones alike, so that whoever pays or
// charges never names a screen. What a payment paid flies onto the balance it joins.
class UpdateUI : public Behaviour, public SingleInstance<UpdateUI> {
public:
    // Main menu header.
    Ref<Label> menuMedalText, menuCashText, menuStarsText;
    Ref<GameObject> menuClaimReward;
    Ref<Label> menuClaimRewardText;

    // Quests.
    Ref<GameObject> questContent, questRef;
    Ref<Label> questMedalText, questCashText, questHealthText;

    // Career record.
    Ref<Label> scoreMedalText, scoreCashText, scoreTotalKillsText, scoreTotalHeadShotsText, scoreOverallAccuracyText,
        scoreLongestShotDistanceText, scoreTotalTimePlayedText, scoreTotalMedalsText;

    // Weapon shop.
    Ref<Label> invMedalText, invCashText, invHealthText, invGernadeText, invArmorText;
    Ref<GameObject> inventoryContent, inventoryRef;
    std::vector<Ref<GameObject>> gun3dmodel;  // one per item number
    Ref<Image> mainGunImage;
    Ref<Label> gunHeading, gunDescription, gunTitle;
    Ref<Image> gunPriceCashIcon, gunPriceMedalIcon;
    Ref<Label> gunPriceValue;
    Ref<GameObject> gunBuyButton, gunUseButton, gunTypeInfo;
    Ref<Label> accuracy, fireRate, reloadTime, magazine, damage, range;
    Ref<Image> accImage, fireImage, reloadImage, magaImage, damageImage, rangeImage;

    // Story and level selection.
    Ref<GameObject> storyContent, storyRef;
    Color buttonActiveColor, buttonDeactiveColor;
    Ref<GameObject> levelContent;
    Ref<Label> levelName, levelDescription;
    Ref<Image> levelImage;
    Ref<GameObject> levelPlayButton;

    // Settings: the image of each button of a pair marks the choice.
    Ref<Image> soundOn, soundOff, musicOn, musicOff, graphicHigh, graphicLow, autoFireOn, autoFireOff;
    Ref<Slider> aimSensitivity;

    void Awake() override;
    void OnDestroy() override { balancesWatch_.Cancel(); }

    void GameMenuScreenUI();
    void GameQuestScreenUI();
    void GameScoreScreenUI();
    void GameInventoryScreenUI();
    void GameStoryAndLevleScreenUI();
    void GameSettingScreenUI();
    // Screens the menu no longer has; their fillers are kept for the buttons that name them.
    void GameLevelScreenUI() {}
    void GameMissionScreenUI() {}

    static void Reflect(TypeBuilder<UpdateUI>& type);

private:
    Procedure UpdatingPendingReward();

    // Each screen's header, painted by its filler first and by every change of balances.
    void PaintBalances();
    void PaintMenuBalances(const PrefStore& prefs);
    void PaintQuestBalances(const PrefStore& prefs);
    void PaintScoreBalances(const PrefStore& prefs);
    void PaintInventoryBalances(const PrefStore& prefs);

    BalancesChanged::Subscription balancesWatch_;
    RewardFlights flights_;
};

}  // namespace ashfront
