/*
 * Keeps the player's story and level choice in the preference store and builds the story rows of
 * the menu. Clicks write the raw choice; the static readers bring it back within the catalogue,
 * and StoreLevelToPlay fixes the result for the level scene. Story comes before level throughout,
 * because the level is stored under a key made from the story number. GameData::instance must be
 * set before any choice is read.
 */
#include "frontend/GameStoryAndLevel.h"

#include <stdexcept>
#include <string>

#include "content/GameData.h"
#include "frontend/PressedRow.h"
#include "frontend/StoredIndex.h"
#include "platform/services/AppShell.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "platform/services/PrefStore.h"
#include "platform/services/UiEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/StaticKey.h"
#include "shell/AudioClipFiles.h"
#include "shell/UpdateUI.h"

namespace ashfront {

void GameStoryAndLevel::Reflect(TypeBuilder<GameStoryAndLevel>& type) {
    type.Method("StoryButtonClicked", &GameStoryAndLevel::StoryButtonClicked)
        .Method("LevelButtonClicked", &GameStoryAndLevel::LevelButtonClicked);
}

int GameStoryAndLevel::ChosenStory(Host& host) {
    // A sealed story has no tab that takes a press, so no stored value may open it either.
    const auto& stories = GameData::instance->allStoryInformation;
    // The seal test is passed into the read, so range and seal are both settled there and callers
    // get one index.
    return StoredIndex::Read(host, StaticKey::LastStoryIndex, stories.size(),
                             [&stories](std::size_t story) { return stories[story].stroySatuts; });
}

// The story must be a valid index, as ChosenStory gives. Since each story has its own key,
// switching stories keeps the level last picked in each.
int GameStoryAndLevel::ChosenLevel(Host& host, int story) {
    const auto& levels = GameData::instance->getSelectedStoryInformation(story).allLevelInformation;
    return StoredIndex::Read(host, StaticKey::StoryKey(story, StaticKey::LastLevelIndex), levels.size());
}

int GameStoryAndLevel::StoreLevelToPlay(Host& host) {
    const int story = ChosenStory(host);
    const int level = ChosenLevel(host, story);
    PrefStore& prefs = host.prefs();
    prefs.SetInt(StaticKey::LastStoryIndex, story);
    prefs.SetInt(StaticKey::StoryKey(story, StaticKey::LastLevelIndex), level);
    // Indices in the store count from 0 while this key counts from 1: the level at index 2 is
    // stored as 3.
    prefs.SetInt(StaticKey::LevelToPlay, level + 1);
    return story;
}

void GameStoryAndLevel::CreatGameStoryButton() {
    UpdateUI& screen = *UpdateUI::instance;
    const auto& stories = GameData::instance->allStoryInformation;
    for (std::size_t i = 0; i < stories.size(); ++i) {
        const std::string name = std::to_string(i);
        GameObject& row = host().objects().Instantiate(*screen.storyRef, screen.storyContent.get());
        row.SetName(name);
        GameObject* storyButton = row.FindChild("StoryBtn");
        // The button is the one part a row must have; a missing picture or caption is simply
        // skipped.
        if (!storyButton) throw std::runtime_error("the story row template has no \"StoryBtn\"");
        storyButton->SetName(name);
        if (auto* button = storyButton->GetComponent<Button>()) {
            button->AddListener("GameStoryAndLevel.StoryButtonClicked", [self = Ref<GameStoryAndLevel>(*this)] {
                if (self) self->StoryButtonClicked();
            });
            // A sealed story still gets its row and listener, but its button does not take
            // presses.
            button->interactable = stories[i].stroySatuts;
        }
        if (auto* picture = storyButton->GetComponent<Image>()) picture->picture = stories[i].stroryImage;
        if (GameObject* caption = storyButton->FindChild("Text"))
            if (auto* text = caption->GetComponent<Label>()) text->SetText(stories[i].storyName);
        // The rows stay hidden: the screen shows the levels of the stored story, and the
        // story selector beside them is what the player uses to change it.
        row.SetActive(false);
    }
    // Painted once after the loop, so the screen is drawn with all rows in place.
    screen.GameStoryAndLevleScreenUI();
}

void GameStoryAndLevel::StoryButtonClicked() {
    AudioClipFiles::instance->PlayUIButtonSound();
    const auto story = PressedRow::Index(host());
    if (!story) return;
    // Only the story changes; its level is looked up under its own key when next read.
    host().prefs().SetInt(StaticKey::LastStoryIndex, *story);
    UpdateUI::instance->GameLevelScreenUI();
}

void GameStoryAndLevel::LevelButtonClicked() {
    AudioClipFiles::instance->PlayUIButtonSound();
    const GameObject* pressed = host().ui().selectedObject();
    // Nothing may be selected, so the name is added only when there is an object.
    host().shell().Log("dsss" + (pressed ? pressed->name() : std::string()));
    const auto level = PressedRow::Index(host());
    if (!level) return;
    // The level is filed under the story ChosenStory answers, not the raw stored number, so it
    // lands under the key ChosenLevel reads for that story. "LevelToPlay" stays as it was until
    // StoreLevelToPlay runs.
    host().prefs().SetInt(StaticKey::StoryKey(ChosenStory(host()), StaticKey::LastLevelIndex), *level);
    UpdateUI::instance->GameStoryAndLevleScreenUI();
}

}  // namespace ashfront
