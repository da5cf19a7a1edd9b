#include <string>

#include "content/GameData.h"
#include "frontend/GameStoryAndLevel.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/PrefStore.h"
#include "platform/ui/Button.h"
#include "progress/LevelStars.h"
#include "progress/StaticKey.h"
#include "shell/UpdateUI.h"

namespace ashfront {

namespace {

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// A star the level has not earned yet shows as a shadow of one.
constexpr Color kStarEarned{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kStarNotEarned{0.25f, 0.25f, 0.27f, 0.6f};

void ShowStars(GameObject& levelButton, int best) {
    GameObject* stars = levelButton.FindChild("Stars");
    if (!stars) return;
    stars->SetActive(true);
    for (std::size_t i = 0; i < stars->childCount(); ++i)
        if (auto* star = stars->child(i).GetComponent<Image>())
            star->color = static_cast<int>(i) < best ? kStarEarned : kStarNotEarned;
}

void PaintAllStates(Button& button, const Color& color) {
    button.colors.normalColor = color;
    button.colors.highlightedColor = color;
    button.colors.pressedColor = color;
    button.colors.disabledColor = color;
}

}  // namespace

void UpdateUI::GameStoryAndLevleScreenUI() {
    PrefStore& prefs = host().prefs();
    const int story = GameStoryAndLevel::ChosenStory(host());
    const int chosenLevel = GameStoryAndLevel::ChosenLevel(host(), story);
    const auto& stories = GameData::instance->allStoryInformation;

    // Hidden rows are coloured too, so they are right whenever something shows them.
    for (std::size_t i = 0; i < stories.size() && i < storyContent->childCount(); ++i) {
        GameObject* storyButton = storyContent->child(i).FindChild(std::to_string(i));
        if (auto* button = storyButton ? storyButton->GetComponent<Button>() : nullptr)
            PaintAllStates(*button, static_cast<int>(i) == story ? buttonActiveColor : buttonDeactiveColor);
    }

    const auto& record = GameData::instance->getSelectedStoryInformation(story);
    const auto& levels = record.allLevelInformation;
    if (levels.size() > levelContent->childCount())
        host().shell().Warn("The level screen has " + std::to_string(levelContent->childCount()) + " rows for the " +
                            std::to_string(levels.size()) + " levels of \"" + record.storyName + "\"");
    const std::int32_t completed = prefs.GetInt(StaticKey::StoryKey(story, StaticKey::StoryLevelCompleted), 0);
    for (std::size_t j = 0; j < levels.size() && j < levelContent->childCount(); ++j) {
        const std::string name = std::to_string(j);
        GameObject& row = levelContent->child(j);
        row.SetName(name);
        row.SetActive(true);
        if (row.childCount() == 0) continue;
        GameObject& levelButton = row.child(0);
        levelButton.SetName(name);
        if (GameObject* title = levelButton.FindChild("LevelTitle"))
            if (auto* text = title->GetComponent<Label>()) text->SetText(levels[j].levelNo);
        // Open up to and including the level after the last one completed; compared without
        // adding, so that a huge stored count cannot overflow.
        const bool open = static_cast<std::int64_t>(j) <= completed;
        if (open) {
            SetShown(levelButton.FindChild("LockIcon"), false);
            const bool chosen = static_cast<int>(j) == chosenLevel;
            SetShown(levelButton.FindChild("Selected"), chosen);
            SetShown(levelButton.FindChild("LevelImage"), !chosen);
            ShowStars(levelButton, LevelStars::Best(prefs, story, static_cast<std::int32_t>(j)));
        } else {
            // A row keeps its marker from whichever story it showed before; a locked level is
            // never the one marked chosen.
            SetShown(levelButton.FindChild("LockIcon"), true);
            SetShown(levelButton.FindChild("Selected"), false);
            SetShown(levelButton.FindChild("LevelImage"), false);
            SetShown(levelButton.FindChild("Stars"), false);
        }
    }

    // Rows past this story's levels would show what a longer story left in them.
    for (std::size_t j = levels.size(); j < levelContent->childCount(); ++j) levelContent->child(j).SetActive(false);

    if (!levels.empty()) {
        const auto& level = levels[static_cast<std::size_t>(chosenLevel)];
        levelName->SetText(level.levelTitle);
        levelDescription->SetText(level.levelDescription);
        levelImage->picture = level.levelSprite;
        levelImage->SetNativeSize();
    }
    levelPlayButton->SetActive(!levels.empty() && completed >= chosenLevel);
}

}  // namespace ashfront
