/*
 * Builds a row for each quest, measures quests against career totals in the preference store, and
 * pays rewards on request. A quest passes through two stored flags: UpdateQuestCompletedStatus
 * sets the first when its progress reaches 100, and QuestCompleted pays and sets the second.
 * Completion is thus noticed only when the status is asked for, not when a total changes. Quest
 * numbers are catalogue positions and form part of both flags' keys, so reordering the catalogue
 * would move flags between quests.
 */
#include "frontend/GameQuests.h"

#include <stdexcept>

#include "content/GameData.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/services/PrefStore.h"
#include "platform/services/UiEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "progress/GameEconomy.h"
#include "progress/StaticKey.h"
#include "progress/StoredInt.h"
#include "shell/NumberText.h"
#include "shell/UpdateUI.h"

namespace ashfront {

namespace {

constexpr std::int32_t kSecondsPerMinute = 60;

GameObject& RequireChild(GameObject& parent, std::string_view path) {
    GameObject* child = parent.FindChild(path);
    if (!child) throw std::runtime_error("the quest row \"" + parent.name() + "\" has no \"" + std::string(path) + "\"");
    return *child;
}

}  // namespace

void GameQuests::Reflect(TypeBuilder<GameQuests>& type) {
    type.Field("allQuestsInformation", &GameQuests::allQuestsInformation).Method("QuestCompleted", &GameQuests::QuestCompleted);
}

// The rows must exist before the quest screen is first painted, so they are built first.
void GameQuests::Start() {
    CreatGameQuests();
    UpdateUI::instance->GameQuestScreenUI();
}

// A negative or too large index throws std::out_of_range through at(), the negative one because
// the cast makes it huge.
const Quests::QuestsInformation& GameQuests::getSelectedLevelInformation(int questIndex) const {
    return allQuestsInformation.at(static_cast<std::size_t>(questIndex));
}

bool GameQuests::IsComplete(int questIndex) const {
    return host().prefs().GetInt(StaticKey::NumberedKey(StaticKey::QuestCompleted, questIndex), 0) != 0;
}

bool GameQuests::IsClaimed(int questIndex) const {
    return host().prefs().GetInt(StaticKey::NumberedKey(StaticKey::RewardClaimed, questIndex), 0) != 0;
}

void GameQuests::CreatGameQuests() {
    UpdateUI& screen = *UpdateUI::instance;
    for (std::size_t q = 0; q < allQuestsInformation.size(); ++q) {
        const auto& quest = allQuestsInformation[q];
        const std::string name = std::to_string(q);
        GameObject& row = host().objects().Instantiate(*screen.questRef, screen.questContent.get());
        row.SetName(name);
        GameObject& claim = RequireChild(row, "BG/ClaimBtn");
        // The claim button takes the quest number as its name, the same as its row. QuestCompleted
        // relies on this twice: to find the row from the pressed button and to find the button
        // again under "BG".
        claim.SetName(name);
        if (auto* button = claim.GetComponent<Button>())
            button->AddListener("GameQuests.QuestCompleted", [self = Ref<GameQuests>(*this)] {
                if (self) self->QuestCompleted();
            });
        if (auto* text = RequireChild(row, "BG/QuestDescription").GetComponent<Label>()) text->SetText(quest.questsDescription);
        if (auto* text = RequireChild(row, "BG/MedalReward").GetComponent<Label>()) text->SetText(std::to_string(quest.reward));
    }
}

// Answers a percentage that is not capped: 30 kills towards 50 give 60, and 75 give 150. Totals
// with nothing stored count as 0.
float GameQuests::Progress(questType q, float target) const {
    const PrefStore& prefs = host().prefs();
    switch (q) {
        case questType::Kill: return static_cast<float>(prefs.GetInt(StaticKey::TotalEnemyKillShot, 0)) / target * 100.0f;
        case questType::HeadShot:
            return static_cast<float>(prefs.GetInt(StaticKey::TotalEnemyKillHeadShot, 0)) / target * 100.0f;
        case questType::Level: {
            // Summed wide: a few huge stored counts must not wrap round.
            std::int64_t completed = 0;
            const auto& stories = GameData::instance->allStoryInformation;
            // Each story keeps its own count of completed levels, and the quest measures their
            // sum: 4 and 3 levels towards a target of 10 give 70.
            for (std::size_t s = 0; s < stories.size(); ++s)
                completed += prefs.GetInt(StaticKey::StoryKey(static_cast<std::int32_t>(s), StaticKey::StoryLevelCompleted), 0);
            return static_cast<float>(completed) / target * 100.0f;
        }
        case questType::Time: {
            // The play time is counted in seconds, a whole minute at a time; the target is minutes.
            const std::int32_t minutes = prefs.GetInt(StaticKey::GamePlayTime, 0) / kSecondsPerMinute;
            return static_cast<float>(minutes) / target * 100.0f;
        }
    }
    // Reached only when the type matches no case above; the 0 returned keeps such a quest from
    // completing.
    host().shell().Log("Sometinge went wrong . . !");
    return 0.0f;
}

// The target comes from the quest but the type from the caller, so the caller must pass that
// quest's own type or the wrong total is measured. With 12 of 40 the progress is 30 and no flag is
// written. The flag is only ever set here, so a total that later drops does not undo a completion.
std::string GameQuests::UpdateQuestCompletedStatus(int questIndex, questType q) {
    const float progress = Progress(q, static_cast<float>(getSelectedLevelInformation(questIndex).target));
    // A quest type the game does not know has no progress, so it never completes.
    if (progress >= 100.0f)
        host().prefs().SetInt(StaticKey::NumberedKey(StaticKey::QuestCompleted, questIndex), 1);
    return NumberText::Fixed2(progress) + " %";
}

void GameQuests::QuestCompleted() {
    const GameObject* pressed = host().ui().selectedObject();
    if (!pressed) return;
    const std::string name = pressed->name();
    GameObject& rows = *UpdateUI::instance->questContent;
    int quest = -1;
    // The press is matched by name against the rows, so a selected object that is not named like a
    // quest row leaves quest at -1 and pays nothing.
    for (std::size_t q = 0; q < allQuestsInformation.size() && q < rows.childCount(); ++q)
        if (rows.child(q).name() == name) quest = static_cast<int>(q);
    if (quest < 0) return;
    // Only a finished quest that has not paid yet pays: a button still showing its progress
    // takes the press and does nothing.
    if (!IsComplete(quest) || IsClaimed(quest)) return;
    // The row keeps showing what the quest was; its claim button goes.
    RequireChild(rows.child(static_cast<std::size_t>(quest)), "BG/" + name).SetActive(false);
    RewardUser(quest);
    // Stored before the repaint, so the screen is drawn from a store that already holds the claim.
    // From here on IsClaimed turns further presses away.
    host().prefs().SetInt(StaticKey::NumberedKey(StaticKey::RewardClaimed, quest), 1);
    UpdateUI::instance->GameQuestScreenUI();
}

// Pays without looking at either flag, so a caller has to check them first, as QuestCompleted
// does; each further call pays again. A medal reward of 5 adds 5 both to the career count and to
// the ledger, while the other kinds go to the ledger alone.
void GameQuests::RewardUser(int questIndex) {
    const auto& quest = getSelectedLevelInformation(questIndex);
    GameEconomy& ledger = *GameEconomy::instance;
    switch (quest.rewType) {
        case rewardType::Medal:
            // The career count of medals won is a record, not a balance, so the ledger leaves it.
            AddToStoredInt(host().prefs(), StaticKey::TotalMedals, quest.reward);
            ledger.AddMedal(quest.reward);
            break;
        case rewardType::Grenade: ledger.AddGrenade(quest.reward); break;
        case rewardType::Health: ledger.AddHealthPack(quest.reward); break;
    }
}

// The difference counts pending quests because QuestCompleted claims only completed ones. With 5
// complete and 3 claimed the text is for 2 and the badge shows; with 3 and 3 it is for 0 and the
// badge is hidden.
std::string GameQuests::CalculatePendingReward() {
    int completed = 0;
    int claimed = 0;
    for (std::size_t q = 0; q < allQuestsInformation.size(); ++q) {
        if (IsComplete(static_cast<int>(q))) ++completed;
        if (IsClaimed(static_cast<int>(q))) ++claimed;
    }
    UpdateUI::instance->menuClaimReward->SetActive(completed != claimed);
    return NumberText::Decimal(completed - claimed);
}

}  // namespace ashfront
