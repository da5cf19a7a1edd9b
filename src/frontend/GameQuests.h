#pragma once

#include <string>
#include <vector>

#include "content/QuestsInformation.h"
#include "platform/objects/Behaviour.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// The quests: goals on the career totals that complete while the quest screen is painted and
// pay medals, grenades or health packs when claimed. Completion and claim flags live in the
// store and are never cleared.
class GameQuests : public Behaviour, public SingleInstance<GameQuests> {
public:
    std::vector<Quests::QuestsInformation> allQuestsInformation;

    void Awake() override { ClaimSceneInstance(*this); }
    void Start() override;

    void CreatGameQuests();
    // The progress as "40.00 %"; stores the completion flag once the target is reached.
    std::string UpdateQuestCompletedStatus(int questIndex, questType q);
    void QuestCompleted();
    void RewardUser(int questIndex);
    // Complete but unclaimed quests, as text; shows the menu's badge while there are any.
    std::string CalculatePendingReward();
    const Quests::QuestsInformation& getSelectedLevelInformation(int questIndex) const;

    bool IsComplete(int questIndex) const;
    bool IsClaimed(int questIndex) const;

    static void Reflect(TypeBuilder<GameQuests>& type);

private:
    float Progress(questType q, float target) const;
};

}  // namespace ashfront
