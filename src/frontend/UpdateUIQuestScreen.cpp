/*
 * Paints the quest screen's balances and, for each quest that has a row, its claim button and
 * reward icon. Quest q uses child q of the content, inside its "BG" panel, where the button is
 * named with the same index. A separate procedure fills in the pending reward text after a delay.
 */
#include <string>

#include "frontend/GameQuests.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "platform/ui/Label.h"
#include "progress/StaticKey.h"
#include "shell/NumberText.h"
#include "shell/UpdateUI.h"

namespace ashfront {

namespace {

// Does nothing when the button has no "ClaimBtnText" child or that child has no Label.
void SetCaption(GameObject& claimButton, std::string_view text) {
    if (GameObject* caption = claimButton.FindChild("ClaimBtnText"))
        if (auto* label = caption->GetComponent<Label>()) label->SetText(text);
}

// These must match the names of the icon children in each panel, which are looked up by them.
const char* RewardIconName(rewardType reward) {
    switch (reward) {
        case rewardType::Medal: return "MedalIcon";
        case rewardType::Grenade: return "GrenadeIcon";
        case rewardType::Health: return "HealthIcon";
    }
    return nullptr;
}

}  // namespace

void UpdateUI::PaintQuestBalances(const PrefStore& prefs) {
    questMedalText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Medal, 0)));
    questCashText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::Cash, 0)));
    questHealthText->SetText(NumberText::Decimal(prefs.GetInt(StaticKey::HealthPack, 0)));
}

void UpdateUI::GameQuestScreenUI() {
    PaintQuestBalances(host().prefs());

    GameQuests& quests = *GameQuests::instance;
    // Stops at the shorter of the two, so spare quests or spare rows are left alone.
    for (std::size_t q = 0; q < quests.allQuestsInformation.size() && q < questContent->childCount(); ++q) {
        const int quest = static_cast<int>(q);
        const auto& record = quests.allQuestsInformation[q];
        GameObject* panel = questContent->child(q).FindChild("BG");
        if (!panel) continue;
        if (GameObject* claimButton = panel->FindChild(std::to_string(q))) {
            if (quests.IsClaimed(quest)) {
                claimButton->SetActive(false);
            } else {
                // The status text goes in first so that "Claim" can replace it when the quest is
                // complete. An unfinished quest's button keeps whatever active state it had.
                SetCaption(*claimButton, quests.UpdateQuestCompletedStatus(quest, record.questType));
                if (quests.IsComplete(quest)) {
                    claimButton->SetActive(true);
                    SetCaption(*claimButton, "Claim");
                }
            }
        }
        // Icons are only ever switched on here; the others in the panel are not hidden.
        if (const char* icon = RewardIconName(record.rewType))
            if (GameObject* shown = panel->FindChild(icon)) shown->SetActive(true);
    }
}

Procedure UpdateUI::UpdatingPendingReward() {
    // GameQuests::instance is looked up after the wait, so it must still be set when the procedure
    // resumes.
    co_await WaitSeconds{1.0};
    menuClaimRewardText->SetText(GameQuests::instance->CalculatePendingReward());
}

}  // namespace ashfront
