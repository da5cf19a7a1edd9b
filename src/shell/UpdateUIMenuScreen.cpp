#include "frontend/GameQuests.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "progress/StaticKey.h"
#include "shell/NumberText.h"
#include "shell/UpdateUI.h"

namespace ashfront {

void UpdateUI::PaintMenuBalances(const PrefStore& prefs) {
    menuMedalText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Medal, 0)));
    menuCashText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Cash, 0)));
    menuStarsText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Star, 0)) + "/105 ");
}

void UpdateUI::GameMenuScreenUI() {
    PaintMenuBalances(host().prefs());
    menuClaimRewardText->SetText(GameQuests::instance->CalculatePendingReward());
    // The quest component's first frame may complete quests after this header was painted;
    // a second look a moment later puts the count right whichever ran first.
    StartProcedure("UpdatingPendingReward", UpdatingPendingReward());
}

}  // namespace ashfront
